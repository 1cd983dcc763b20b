#include "model/components/gameplay/QVModelComponentState.h"

#include <algorithm>

#include "base/debugLog.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/attributes/QVAttributeBool.h"

QVModelComponentState::QVModelComponentState(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentState::QVModelComponentState(const QVModelComponentState& source) : QVModelIdentity(source) {
    for (const StatePair& pair : source.states_) {
        if (!pair.first || !pair.second) continue;
        auto* input = attributeAs<QVAttributeBool>(pair.first->name());
        auto* output = attributeAs<QVAttributeBool>(pair.second->name());
        if (input && output) states_.emplace_back(input, output);
    }
}

void QVModelComponentState::registerKeys() const {
    QVModel::registerKeys();
    registerKeyName("states");
}

void QVModelComponentState::pack(QVMessagePackMap& map) const {
    QVModel::pack(map);
    std::vector<std::string> names;
    for (const StatePair& pair : states_)
        if (pair.first) names.push_back(pair.first->name());
    map.setStringArray("states", names);
}

// The values stored under the state ports' names come before the ports exist and so are
// not applied; the ports start false.
void QVModelComponentState::unpack(const QVMessagePackMap& map) {
    QVModel::unpack(map);
    std::vector<std::string> names;
    if (!map.getStringArray("states", names)) return;
    for (const std::string& name : names) addState(name);
}

QVModelComponentState::StatePair QVModelComponentState::addState(std::string name) {
    const std::size_t n = states_.size() + 1;
    if (name.empty()) name = "State" + std::to_string(n);
    const std::string outputName = "O" + std::to_string(n);
    // Both names are checked: a state named like the output it would get (or like any
    // attribute of the model) would make the attribute list refuse the port mid-load.
    for (const std::string& taken : {name, outputName}) {
        if (!hasAttribute(taken)) continue;
        debugLog("QVModelComponentState: state \"%s\" skipped, the model already has an attribute \"%s\"",
                 name.c_str(), taken.c_str());
        return {nullptr, nullptr};
    }
    if (name == outputName) {
        debugLog("QVModelComponentState: state \"%s\" skipped, it is named like its own output", name.c_str());
        return {nullptr, nullptr};
    }

    auto* input = new QVAttributeBool(name, nullptr);
    input->setPortType(QVBaseAttribute::kInputPort, true);
    auto* output = new QVAttributeBool(outputName, nullptr);
    output->setPortType(QVBaseAttribute::kOutputPort, true);
    states_.emplace_back(input, output);
    addAttribute(input);
    addAttribute(output);
    return {input, output};
}

void QVModelComponentState::attributeChanged(QVBaseAttribute* attribute, int changeKind) {
    QVModel::attributeChanged(attribute, changeKind);
    if (changeKind == QVBaseAttribute::kAttached && attribute->typeId() == QVAttributeBool::staticTypeId() &&
        attribute->connectionType() != QVBaseAttribute::kNoPort)
        pairAddedPort(static_cast<QVAttributeBool*>(attribute));
    else if (changeKind == QVBaseAttribute::kDetached)
        unpairRemovedPort(attribute);
}

// Keeps the pairs in the order of their ports in the attribute list: a port joins the
// first pair that lacks its side, or starts a pair after the last pair whose port of that
// side lies before it.
void QVModelComponentState::pairAddedPort(QVAttributeBool* port) {
    const bool isInput = port->connectionType() == QVBaseAttribute::kInputPort;
    const int position = indexOfAttribute(port);
    std::size_t insertAt = 0;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        StatePair& pair = states_[i];
        if (pair.first == port || pair.second == port) return;
        QVAttributeBool*& side = isInput ? pair.first : pair.second;
        if (!side) {
            side = port;
            return;
        }
        if (indexOfAttribute(side) < position) insertAt = i + 1;
    }
    states_.insert(states_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   isInput ? StatePair(port, nullptr) : StatePair(nullptr, port));
}

void QVModelComponentState::unpairRemovedPort(const QVBaseAttribute* port) {
    auto found = std::find_if(states_.begin(), states_.end(),
                              [port](const StatePair& pair) { return pair.first == port || pair.second == port; });
    if (found != states_.end()) states_.erase(found);
}
