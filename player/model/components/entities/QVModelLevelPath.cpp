/*
 * Level path model: besides its table attributes it keeps a map from child model id to a float
 * position along the path, stored under "childrenPosMap". pack writes that map as a MessagePack
 * map and unpack reads it back. When children are copied, their positions follow them, under the
 * same ids when children are shared and under the new ids when they are cloned.
 */
#include "model/components/entities/QVModelLevelPath.h"

#include <utility>
#include <vector>

#include <msgpack.hpp>

#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVTextureAttribute.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

const QVAttributeRow QVModelLevelPath::kAttributes[] = {
    {"Texture", &QVModelLevelPath::texture_},
    {"Shape", &QVModelLevelPath::shape_},
    {"Physics", &QVModelLevelPath::physics_},
    {"Material", &QVModelLevelPath::material_},
    {"Incandescence", &QVModelLevelPath::incandescence_},
    {"Specular Intensity", &QVModelLevelPath::specularIntensity_},
    {"Specular Hardness", &QVModelLevelPath::specularHardness_},
};

QVModelLevelPath::QVModelLevelPath(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    keepOutOfAtlas(*texture_);
}

QVModelLevelPath::QVModelLevelPath(const QVModelLevelPath& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelSpriteContainer> QVModelLevelPath::texture() const { return texture_->sprite(); }
bool QVModelLevelPath::physics() const { return physics_->value(); }
float QVModelLevelPath::incandescence() const { return incandescence_->value(); }
float QVModelLevelPath::specularIntensity() const { return specularIntensity_->value(); }
float QVModelLevelPath::specularHardness() const { return specularHardness_->value(); }
std::string QVModelLevelPath::material() const { return material_->value(); }

void QVModelLevelPath::registerKeys() const {
    QVModel::registerKeys();
    registerKeyName("childrenPosMap");
}

void QVModelLevelPath::pack(QVMessagePackMap& map) const {
    QVModel::pack(map);
    msgpack::zone& zone = map.zone();
    msgpack::object positions;
    positions.type = msgpack::type::MAP;
    // Entries go out in ascending child id order, as the std::map keeps them.
    positions.via.map.size = static_cast<std::uint32_t>(childrenPositions_.size());
    // The key-value array lives in the map's zone and stays valid as long as that zone does; one
    // slot more than the entry count is requested, so an empty map never asks for zero bytes.
    positions.via.map.ptr = static_cast<msgpack::object_kv*>(
        zone.allocate_align(sizeof(msgpack::object_kv) * (childrenPositions_.size() + 1), MSGPACK_ZONE_ALIGNOF(msgpack::object_kv)));
    std::size_t i = 0;
    for (const auto& [childId, position] : childrenPositions_) {
        positions.via.map.ptr[i].key = msgpack::object(childId);
        positions.via.map.ptr[i].val = msgpack::object(position);
        ++i;
    }
    map.setObject("childrenPosMap", positions);
}

// The whole map is read before it replaces the member, so a malformed one changes nothing.
void QVModelLevelPath::unpack(const QVMessagePackMap& map) {
    // The base attributes are read first; a missing key then returns with the old positions kept,
    // not cleared.
    QVModel::unpack(map);
    const msgpack::object* positions = map.find("childrenPosMap");
    if (!positions) return;
    // A value that is not a map throws after the base unpack has already run.
    if (positions->type != msgpack::type::MAP) throw msgpack::type_error();
    std::map<std::uint32_t, float> read;
    for (std::uint32_t i = 0; i < positions->via.map.size; ++i) {
        const msgpack::object_kv& pair = positions->via.map.ptr[i];
        // A repeated id keeps its last value: {5: 1.0, 5: 2.0} reads as 5 at 2.0.
        read[QVMessagePackMap::toUInt(pair.key)] = QVMessagePackMap::toFloat(pair.val);
    }
    childrenPositions_ = std::move(read);
}

void QVModelLevelPath::copyChildren(const QVModel& source, bool cloneChildren, bool registerCopies, bool silent) {
    // Only a source of exactly this type counts; for any other source, children are still copied
    // but no positions are.
    const auto* sourcePath = source.typeId() == staticTypeId() ? static_cast<const QVModelLevelPath*>(&source) : nullptr;
    if (!cloneChildren) {
        QVModel::copyChildren(source, cloneChildren, registerCopies, silent);
        // Shared children keep their ids, so positions copy as they are; insert leaves any
        // position already stored here for the same id.
        if (sourcePath) childrenPositions_.insert(sourcePath->childrenPositions_.begin(), sourcePath->childrenPositions_.end());
        return;
    }
    // A copy of the list, since cloning may reach back into the source.
    const std::vector<std::shared_ptr<QVModel>> sourceChildren = source.children();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> renamed;
    for (const auto& child : sourceChildren) {
        std::shared_ptr<QVModel> copy = child->clone(cloneChildren, registerCopies);
        appendChild(copy, silent);
        // Each old id is paired with its clone's id, for example 12 with 40.
        renamed.emplace_back(child->id(), copy->id());
    }
    if (!sourcePath) return;
    for (const auto& [oldId, newId] : renamed) {
        auto found = sourcePath->childrenPositions_.find(oldId);
        // A source child under id 12 at 3.5 gives its clone 40 a position of 3.5; children with no
        // position get none, and emplace keeps any existing entry.
        if (found != sourcePath->childrenPositions_.end()) childrenPositions_.emplace(newId, found->second);
    }
}

bool QVModelLevelPath::childPosition(std::uint32_t childId, float& position) const {
    auto found = childrenPositions_.find(childId);
    if (found == childrenPositions_.end()) return false;
    position = found->second;
    return true;
}

int QVModelLevelPath::shape() const {
    static const std::pair<const char*, int> kShapes[] = {{"kStrip", 0}, {"kCylinder", 1}, {"kCubeInside", 2}, {"kCubeOutside", 3}};
    for (const auto& [text, number] : kShapes)
        if (shape_->value() == text) return number;
    return 4;
}

std::shared_ptr<QVModelLevelPath> asModelLevelPath(const std::shared_ptr<QVModel>& model) {
    return modelCast<QVModelLevelPath>(model);
}
