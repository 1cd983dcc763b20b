/*
 * Stores a collision outline as a list of points, saves and loads it as MessagePack records, and
 * turns it into a Box2D shape. Circles share this storage, so createShape and canCreateShape
 * choose by exact type id. A polygon comes from the scaled points, a circle from point 0 and the
 * circle radius, and any other class gets a fixed box. Point edits notify listeners unless silent
 * is set. unpack caps the list at kMaxRecordPoints.
 */
#include "model/resources/shapes/QVModelPolygon.h"

#include <algorithm>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <msgpack.hpp>

#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/resources/shapes/QVModelCircle.h"
#include "model/resources/shapes/QVShapeGeometry.h"

namespace {

// A shape of a class other than polygon or circle is a fixed box.
constexpr float kFallbackBoxHalfSize = 1.6f;

msgpack::object* allocateObjects(msgpack::zone& zone, std::size_t count) {
    // An empty array gets a null element pointer. The zone owns all the memory, so the objects
    // live as long as the map's zone.
    if (count == 0) return nullptr;
    return static_cast<msgpack::object*>(zone.allocate_align(sizeof(msgpack::object) * count));
}

msgpack::object arrayOf(msgpack::object* elements, std::size_t count) {
    msgpack::object array;
    array.type = msgpack::type::ARRAY;
    array.via.array.size = static_cast<std::uint32_t>(count);
    array.via.array.ptr = elements;
    return array;
}

msgpack::object float32(float value) {
    msgpack::object object;
    object.type = msgpack::type::FLOAT32;
    // msgpack-c keeps float values in via.f64 whatever their width; the FLOAT32 type makes it pack
    // four bytes.
    object.via.f64 = value;
    return object;
}

// [[x, y], ...] with 32-bit floats.
msgpack::object pointsObject(const std::vector<engine::Vec2>& points, msgpack::zone& zone) {
    msgpack::object* rows = allocateObjects(zone, points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        msgpack::object* axes = allocateObjects(zone, 2);
        axes[0] = float32(points[i].x);
        axes[1] = float32(points[i].y);
        rows[i] = arrayOf(axes, 2);
    }
    return arrayOf(rows, points.size());
}

engine::Vec2 pointFromRecord(const msgpack::object& object) {
    // Any record other than a two-element array throws, which aborts the unpack.
    if (object.type != msgpack::type::ARRAY || object.via.array.size != 2) throw msgpack::type_error();
    return {QVMessagePackMap::toFloat(object.via.array.ptr[0]), QVMessagePackMap::toFloat(object.via.array.ptr[1])};
}

}  // namespace

QVModelPolygon::QVModelPolygon(const std::string& name) : QVModelIdentity(name) {}

QVModelPolygon::QVModelPolygon(const QVModelPolygon& source)
    : QVModelIdentity(source), points_(source.points_), oneWayCollisionVector_(source.oneWayCollisionVector_) {}

// --- Records ---

void QVModelPolygon::registerKeys() const {
    // Base keys come first, the same order as in pack and unpack.
    QVModel::registerKeys();
    registerKeyName("points");
    registerKeyName("oneWayCollisionVector");
}

void QVModelPolygon::pack(QVMessagePackMap& map) const {
    QVModel::pack(map);
    map.setObject("points", pointsObject(points_, map.zone()));
    map.setVec2("oneWayCollisionVector", oneWayCollisionVector_);
}

void QVModelPolygon::unpack(const QVMessagePackMap& map) {
    QVModel::unpack(map);
    // With no "points" key, the current points stay as they are.
    if (const msgpack::object* points = map.find("points")) {
        if (points->type != msgpack::type::ARRAY) throw msgpack::type_error();
        points_.resize(points->via.array.size);
        for (std::size_t i = 0; i < points_.size(); ++i) points_[i] = pointFromRecord(points->via.array.ptr[i]);
    }
    map.getVec2("oneWayCollisionVector", oneWayCollisionVector_);
    // Every point is parsed before the list is cut to kMaxRecordPoints.
    if (points_.size() > kMaxRecordPoints) points_.resize(kMaxRecordPoints);
}

// --- Points ---

engine::Vec2 QVModelPolygon::pointAt(std::size_t index) const {
    // An index past the end reads as (0, 0). The circle's radius and setPoint read points through
    // this.
    return index < points_.size() ? points_[index] : engine::Vec2();
}

void QVModelPolygon::clearPoints(bool silent) {
    // No notification is sent when there was nothing to clear.
    if (points_.empty()) return;
    points_.clear();
    if (!silent) notifyChanged();
}

void QVModelPolygon::addPoint(const engine::Vec2& point, bool silent) {
    points_.push_back(point);
    if (!silent) notifyChanged();
}

void QVModelPolygon::insertPoint(std::size_t index, const engine::Vec2& point, bool silent) {
    // An index equal to the size appends; a larger index is ignored without notice.
    if (index > points_.size()) return;
    points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(index), point);
    if (!silent) notifyChanged();
}

void QVModelPolygon::removePoint(std::size_t index, bool silent) {
    if (index >= points_.size()) return;
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(index));
    if (!silent) notifyChanged();
}

void QVModelPolygon::setPoint(std::size_t index, const engine::Vec2& point, bool silent) {
    if (index >= points_.size()) return;
    points_[index] = point;
    if (!silent) notifyChanged();
}

bool QVModelPolygon::isValid() const { return qvTurnsOneWay(points_); }

void QVModelPolygon::addDefaultShape(const engine::Size& size, const engine::Vec2& offset, bool silent) {
    // Both sides must be positive; otherwise a 120×80 box is used.
    const bool usable = size.width > 0.0f && size.height > 0.0f;
    const float halfWidth = (usable ? size.width : 120.0f) / 2.0f;
    const float halfHeight = (usable ? size.height : 80.0f) / 2.0f;
    // Corners go counterclockwise in a y-up system, shifted by −offset. Example: size 60×40 and
    // offset (10, 0) give (−40,−20), (20,−20), (20,20), (−40,20).
    addPoint({-halfWidth - offset.x, -halfHeight - offset.y}, true);
    addPoint({halfWidth - offset.x, -halfHeight - offset.y}, true);
    addPoint({halfWidth - offset.x, halfHeight - offset.y}, true);
    addPoint({-halfWidth - offset.x, halfHeight - offset.y}, true);
    if (!silent) notifyChanged();
}

// --- Box2D ---

QVModelPolygon::FixtureDefinition QVModelPolygon::createShape(float scaleX, float scaleY) const {
    FixtureDefinition fixture;
    const std::vector<b2Vec2> scaled = qvScaledShapePoints(points_, scaleX, scaleY);
    // A fixture with a null shape tells the caller that no shape could be made.
    if (scaled.empty()) return fixture;

    // The type must match exactly, so a polygon subclass other than the circle gets the fixed box.
    if (typeId() == QVModelPolygon::staticTypeId()) {
        if (!qvBox2DAcceptsPolygon(scaled)) return fixture;
        // Box2D builds from the first eight points and refuses to be handed more.
        auto polygon = std::make_unique<b2PolygonShape>();
        polygon->Set(scaled.data(), std::min<int32>(static_cast<int32>(scaled.size()), b2_maxPolygonVertices));
        fixture.shape = std::move(polygon);
    } else if (typeId() == QVModelCircle::staticTypeId()) {
        // Only scaleX is used, so a circle under unequal scales stays round.
        const float radius = circleRadius(scaleX);
        if (!scaled[0].IsValid() || !b2IsValid(radius)) return fixture;
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_p = scaled[0];
        circle->m_radius = radius;
        fixture.shape = std::move(circle);
    } else {
        auto box = std::make_unique<b2PolygonShape>();
        box->SetAsBox(kFallbackBoxHalfSize, kFallbackBoxHalfSize);
        fixture.shape = std::move(box);
    }
    // The definition points into the owned shape. Moving the unique_ptr on return keeps that
    // address, so the pointer stays valid.
    fixture.definition.shape = fixture.shape.get();
    return fixture;
}

bool QVModelPolygon::canCreateShape(float scaleX, float scaleY) const {
    const std::vector<b2Vec2> scaled = qvScaledShapePoints(points_, scaleX, scaleY);
    if (scaled.empty()) return false;
    // Each check mirrors createShape, so true means createShape will return a shape.
    if (typeId() == QVModelPolygon::staticTypeId()) return qvBox2DAcceptsPolygon(scaled);
    if (typeId() == QVModelCircle::staticTypeId()) return scaled[0].IsValid() && b2IsValid(circleRadius(scaleX));
    return true;
}

float QVModelPolygon::circleRadius(float scaleX) const {
    // Valid only when this object is a QVModelCircle; both callers check the type id first. A
    // negative scaleX, as in a mirrored shape, gives the same radius.
    return static_cast<const QVModelCircle&>(*this).radius() * kQVPhysicsScale * std::abs(scaleX);
}
