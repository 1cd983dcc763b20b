#include "model/components/QVBaseNode.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/objects/screens/QVModelScreen.h"

const QVAttributeRow QVBaseNode::kAttributes[] = {
    {"Position", &QVBaseNode::position_},
    {"Load", &QVBaseNode::load_, QVPort::Input},
};

QVBaseNode::QVBaseNode(const std::string& name) : QVModel(name) { QVAttributeRow::createAll(*this, kAttributes); }

QVBaseNode::QVBaseNode(const QVBaseNode& source) : QVModel(source) { QVAttributeRow::bindAll(*this, kAttributes); }

void QVBaseNode::registerKeys() const {
    QVModel::registerKeys();
    registerKeyName("attributesCount");
}

void QVBaseNode::packConnections(QVMessagePackMap& map) const {
    QVModel::packConnections(map);
    map.setUInt("attributesCount", static_cast<std::uint32_t>(attributeCount()));
}

// Ports first, so that the model base then reads their links like every other attribute's.
void QVBaseNode::unpackConnections(const QVMessagePackMap& map) {
    std::uint32_t writtenCount = 0;
    map.getUInt("attributesCount", writtenCount);
    if (writtenCount != attributeCount()) recreateOutputPorts(map);
    QVModel::unpackConnections(map);
}

namespace {

// A port's links name their models in the single-link form ("connectedModelId") or,
// as the player itself writes them, in the list form ("connectedModels"); a port
// written either way comes back.
bool namesAModel(const QVMessagePackMap& links) {
    std::uint32_t connectedModelId = 0;
    if (links.getUInt("connectedModelId", connectedModelId) && connectedModelId != 0) return true;
    std::vector<std::uint32_t> connectedModels;
    return links.getUIntArray("connectedModels", connectedModels) &&
           std::any_of(connectedModels.begin(), connectedModels.end(), [](std::uint32_t id) { return id != 0; });
}

}  // namespace

// Keys are visited by ascending key id, so the new ports always come in the same order.
// An id that the key table does not name belongs to no port and is passed over.
void QVBaseNode::recreateOutputPorts(const QVMessagePackMap& map) {
    std::vector<std::uint32_t> keyIds;
    for (const auto& entry : map.entries()) keyIds.push_back(entry.first);
    std::sort(keyIds.begin(), keyIds.end());

    for (std::uint32_t keyId : keyIds) {
        std::string name;
        try {
            name = keyNameForId(keyId);
        } catch (const std::out_of_range&) {
            continue;
        }
        if (name == "id" || name == "attributesCount" || name == "children" || hasAttribute(name)) continue;

        QVMessagePackMap links;
        if (!map.getMap(name, links) || links.empty() || !namesAModel(links)) continue;

        auto* port = new QVAttribute(name, this);
        port->setPortType(QVBaseAttribute::kOutputPort, true);
        port->unpackConnections(links);
    }
}

bool QVBaseNode::isInput(const QVBaseAttribute* attribute) const {
    return attribute->connectionType() != QVBaseAttribute::kOutputPort;
}

std::shared_ptr<QVModelScreen> QVBaseNode::screenModel() const {
    for (const auto& child : children())
        if (child->isKindOf(QVModelScreen::staticTypeId())) return std::static_pointer_cast<QVModelScreen>(child);
    return nullptr;
}
