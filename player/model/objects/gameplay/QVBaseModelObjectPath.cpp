/*
 * Defines the path object's attribute table and stores its point list in the object's MessagePack
 * record beside the base attributes. registerKeys adds the points key, and pack writes each point
 * as a two-float array inside an array allocated in the map's zone. unpack builds the points in a
 * temporary vector before replacing the member. The getters read attribute values; the object
 * asset id is parsed from the attribute's text.
 */
#include "model/objects/gameplay/QVBaseModelObjectPath.h"

#include <msgpack.hpp>

#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVRecordNumbers.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVIdText.h"

namespace {
// The one key shared by registerKeys, pack and unpack; all three must agree on it.
constexpr const char* kPointsKey = "points";
}

const QVAttributeRow QVBaseModelObjectPath::kAttributes[] = {
    {"Search Radius", &QVBaseModelObjectPath::searchRadius_, 50.0},
    {"Speed", &QVBaseModelObjectPath::speed_, 50.0},
    {"Attraction Force", &QVBaseModelObjectPath::attractionForce_, 50.0, {0.0, 100.0}},
    {"Keep Velocity", &QVBaseModelObjectPath::keepVelocity_, true},
    {"Image Direction", &QVBaseModelObjectPath::imageDirection_},
    {"Play Mode", &QVBaseModelObjectPath::playMode_},
    {"Affected Asset", &QVBaseModelObjectPath::affectedAsset_},
    {"Object Asset", &QVBaseModelObjectPath::objectAsset_},
    {"Image Transition", &QVBaseModelObjectPath::imageTransition_},
};

QVBaseModelObjectPath::QVBaseModelObjectPath(const std::string& name) : QVModelObjectAsset(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

// Without this initializer the copy would start with no points, since a user-written copy
// constructor default-initializes any member it does not name.
QVBaseModelObjectPath::QVBaseModelObjectPath(const QVBaseModelObjectPath& source) : QVModelObjectAsset(source), points(source.points) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

void QVBaseModelObjectPath::registerKeys() const {
    QVModelObjectAsset::registerKeys();
    registerKeyName(kPointsKey);
}

void QVBaseModelObjectPath::pack(QVMessagePackMap& map) const {
    QVModelObjectAsset::pack(map);
    // The array and its elements live in the map's zone, so they outlast this call only as long as
    // that zone does.
    msgpack::zone& zone = map.zone();
    msgpack::object array;
    array.type = msgpack::type::ARRAY;
    // The point count is narrowed to the 32-bit size field of a MessagePack array.
    array.via.array.size = static_cast<std::uint32_t>(points.size());
    // An empty list gets a null element pointer with size 0 instead of a zero-byte allocation.
    array.via.array.ptr = points.empty() ? nullptr
                                         : static_cast<msgpack::object*>(zone.allocate_align(sizeof(msgpack::object) * points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        array.via.array.ptr[i] = floatArrayObject<2>({points[i].x, points[i].y}, zone);
    map.setObject(kPointsKey, array);
}

void QVBaseModelObjectPath::unpack(const QVMessagePackMap& map) {
    QVModelObjectAsset::unpack(map);
    const msgpack::object* stored = map.find(kPointsKey);
    if (!stored) return;
    if (stored->type != msgpack::type::ARRAY) throw msgpack::type_error();
    // Reading into a local vector means a throw from floatArray partway through never leaves
    // points half replaced.
    std::vector<engine::Vec2> read;
    // Reserves the stored count up front so the loop never reallocates.
    read.reserve(stored->via.array.size);
    for (std::uint32_t i = 0; i < stored->via.array.size; ++i) {
        const auto xy = floatArray<2>(stored->via.array.ptr[i]);
        read.emplace_back(xy[0], xy[1]);
    }
    points = std::move(read);
}

bool QVBaseModelObjectPath::getKeepVelocity() const { return keepVelocity_->value(); }
bool QVBaseModelObjectPath::getImageDirection() const { return imageDirection_->value(); }
const std::string& QVBaseModelObjectPath::getAffectedAsset() const { return affectedAsset_->value(); }
const std::string& QVBaseModelObjectPath::getObjectAsset() const { return objectAsset_->value(); }
std::uint32_t QVBaseModelObjectPath::getObjectAssetId() const { return idFromText(objectAsset_->value()); }
