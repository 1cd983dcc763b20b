/*
 * Carries physics bodies along a polyline whose points are stored as offsets from this object's
 * position. Each update first scans the world layer for eligible objects near the path's origin
 * and takes them on as riders. It then steers every rider toward its current target and advances
 * the target once the rider comes within the arrival distance. The play mode, read once in the
 * constructor, decides what happens after the last point. Riders are released, with their flags,
 * physics and gravity restored, when they finish, when they stray before any target is reached, or
 * when the path dies, is cleaned up or is destroyed.
 */
#include "objects/QVPObjectAssetPath.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/gameplay/QVModelObjectPath.h"
#include "model/resources/assets/QVModelAsset.h"

namespace {

// Equals FLT_EPSILON. A target closer than this is used as a direction without normalizing, which
// avoids dividing by a near-zero length.
constexpr float kVectorEpsilon = 1.1920929e-7f;
// While no rider has reached a target yet, a rider more than 1.1 times the search radius from its
// target is dropped.
constexpr float kStrayFactor = 1.1f;
constexpr float kTurnGain = 10.0f;

// Matches exact text only; any other text falls back to playing the points once.
int playModeOf(const std::string& text) {
    if (text == "kPlayModeLoop") return QVPObjectAssetPath::kPlayModeLoop;
    if (text == "kPlayModePingPong") return QVPObjectAssetPath::kPlayModePingPong;
    return QVPObjectAssetPath::kPlayModeSingle;
}

int affectFilterOf(const std::string& text) {
    if (text == "kCharacter") return QVPObjectAssetPath::kCharacter;
    if (text == "kAssets") return QVPObjectAssetPath::kAssets;
    return QVPObjectAssetPath::kAll;
}

engine::Vec2 toPoints(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

// std::from_chars accepts an optional minus sign but no plus sign or whitespace, and it stops at
// the first non-digit: "12abc" gives 12, "-3" gives -3 and "x7" gives 0. A value beyond long long
// reports an error and also gives 0; a value beyond int is clamped to INT_MIN or INT_MAX.
int QVPObjectAssetPath::leadingInteger(const std::string& text) {
    long long value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (std::from_chars(first, last, value).ec != std::errc()) return 0;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

QVPObjectAssetPath* QVPObjectAssetPath::create(const std::shared_ptr<QVModelObject>& model) {
    auto* path = new QVPObjectAssetPath(model);
    path->autorelease();
    return path;
}

QVPObjectAssetPath::QVPObjectAssetPath(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
    setTypeFlags(kLogic);
    auto path = pathModel();
    if (!path) return;
    // These settings are read only here, so later changes to the model's attributes never reach
    // the cached fields.
    playMode_ = playModeOf(path->playMode()->value());
    affectFilter_ = affectFilterOf(path->getAffectedAsset());
    objectAssetId_ = leadingInteger(path->getObjectAsset());
}

QVPObjectAssetPath::~QVPObjectAssetPath() {
    // Riders must not keep a listener that calls into a freed path.
    releaseAll();
}

std::shared_ptr<QVModelObjectPath> QVPObjectAssetPath::pathModel() const {
    return modelCast<QVModelObjectPath>(baseModel());
}

void QVPObjectAssetPath::update(float dt) {
    QVPObjectAsset::update(dt);
    if (!worldLayer()) return;
    // Picking up before moving lets a newly taken object be steered in the same frame.
    pickUpRiders();
    moveRiders();
}

void QVPObjectAssetPath::cleanup() {
    releaseAll();
    QVPObjectAsset::cleanup();
}

void QVPObjectAssetPath::setState(int newState) {
    QVPObjectAsset::setState(newState);
    if (newState == kDying) releaseAll();
}

void QVPObjectAssetPath::releaseAll() {
    // The list is moved into a local first, so a removeRider reached during the releases finds
    // riders_ empty instead of changing the vector being iterated. clear() then gives the
    // moved-from vector a definite empty state.
    std::vector<Rider> riders = std::move(riders_);
    riders_.clear();
    for (const Rider& rider : riders) releaseRider(rider.object);
}

// ---- Pick-up ----------------------------------------------------------------

bool QVPObjectAssetPath::accepts(const QVPObjectAsset& object, const QVModelObjectPath& path) const {
    if (affectFilter_ == kCharacter && !object.hasTypeFlag(kCharacter)) return false;
    // A negative objectAssetId_ skips the asset id check, so any unit qualifies; otherwise the
    // unit's asset must exist and carry that id.
    if (affectFilter_ == kAssets) {
        if (!object.hasTypeFlag(kUnit)) return false;
        auto model = object.model();
        auto asset = model ? model->getAsset() : nullptr;
        if (objectAssetId_ >= 0 && (!asset || asset->id() != static_cast<std::uint32_t>(objectAssetId_))) return false;
    }
    if (&object == this || object.state() == kDying || object.state() == kRemoved) return false;
    // Distance is measured to the path's own position, not to its points.
    if (object.getPosition().distance(getPosition()) > path.searchRadius()->value()) return false;
    // The kOnPath bit keeps an object that is already riding this path or another one from being
    // taken twice.
    return !object.hasTypeFlag(kOnPath) && object.body();
}

void QVPObjectAssetPath::pickUpRiders() {
    auto path = pathModel();
    if (!path || !worldLayer()) return;
    const std::vector<engine::Node*> children = worldLayer()->getChildren();
    for (engine::Node* child : children) {
        auto* object = dynamic_cast<QVPObjectAsset*>(child);
        if (object && accepts(*object, *path)) takeOn(object);
    }
}

void QVPObjectAssetPath::takeOn(QVPObjectAsset* object) {
    // Gravity is switched off so that only steer's velocity moves the rider.
    object->body()->SetGravityScale(0.0f);
    object->addListener(kRemovalListener, this,
                        [this](QVPObjectAsset* removed, QVPObject*) { removeRider(removed, false); });
    object->setTypeFlags(object->typeFlags() | kOnPath);
    object->setPhysicsActive(false);
    // A new rider heads forward at index 0 with the path's origin as its first target; reachTarget
    // then sends it on to point 0.
    riders_.push_back({object, 0, getPosition(), 1});
}

// ---- Movement ---------------------------------------------------------------

void QVPObjectAssetPath::moveRiders() {
    auto path = pathModel();
    if (!path) return;
    // Finished riders are removed after the loop, because removeRider erases from riders_ and
    // would invalidate the range-for's iterators.
    std::vector<QVPObjectAsset*> finished;
    for (Rider& rider : riders_) {
        // Dying riders stay in the list but are no longer steered.
        if (rider.object->state() == kDying) continue;
        if (steer(rider, *path)) finished.push_back(rider.object);
    }
    for (QVPObjectAsset* object : finished) removeRider(object, true);
}

bool QVPObjectAssetPath::steer(Rider& rider, const QVModelObjectPath& path) {
    b2Body* body = rider.object->body();
    if (!body) return false;
    const engine::Vec2 toTarget = rider.target - rider.object->getPosition();
    const engine::Vec2 dir = toTarget.length() < kVectorEpsilon ? toTarget : toTarget.getNormalized();
    // attractionForce is a percentage: 0 keeps the body's velocity and 100 replaces it with dir
    // times speed. With 25, a resting body, speed 200 and dir (1,0), v = (0,0)*0.75 +
    // (1,0)*200*0.25 = (50,0).
    const float f = path.attractionForce()->value() / 100.0f;
    const engine::Vec2 v = toPoints(body->GetLinearVelocity()) * (1.0f - f) + dir * path.speed()->value() * f;
    body->SetLinearVelocity(b2Vec2(v.x, v.y));
    const bool flips = path.imageTransition()->value() == "kFlip";
    if (path.getImageDirection()) {
        const float angle = body->GetAngle();
        engine::Vec2 facing{std::cos(angle), std::sin(angle)};
        if (rider.direction == -1 && flips) facing = -facing;
        // atan2(cross, dot) is the signed angle from facing to dir. Facing (1,0) and dir (0,1)
        // give pi/2, so the body turns at about 15.7 rad/s, slowing as it lines up.
        body->SetAngularVelocity(std::atan2(facing.cross(dir), facing.dot(dir)) * kTurnGain);
    }
    const float radius = path.searchRadius()->value();
    const float d = toTarget.length();
    // beforeFirstPoint_ is a single flag for the whole path, so once any rider reaches a target,
    // no rider is dropped for straying.
    if (d > radius * kStrayFactor && beforeFirstPoint_) return true;
    if (d < kArrivalDistance) return reachTarget(rider, path);
    return false;
}

bool QVPObjectAssetPath::reachTarget(Rider& rider, const QVModelObjectPath& path) {
    beforeFirstPoint_ = false;
    const int count = static_cast<int>(path.points.size());
    // Forward riders hold the index one past their target, so with three points they visit the
    // origin and then points 0, 1 and 2, and they end on the next arrival, at index 3. The >= 1
    // term lets a path with no points reach its origin once before ending. Backward riders hold
    // their target's own index.
    const bool atEnd = rider.direction > 0 ? rider.pointIndex >= count && rider.pointIndex >= 1 : rider.pointIndex < 0;
    b2Body* body = rider.object->body();
    if (atEnd) {
        switch (playMode_) {
            case kPlayModeLoop:
                rider.pointIndex = 0;
                rider.target = pointPosition(0);
                // The body is teleported to the origin, converted from points to metres, while the
                // target becomes point 0.
                body->SetTransform(b2Vec2(getPosition().x * kMetresPerPoint, getPosition().y * kMetresPerPoint),
                                   body->GetAngle());
                return false;
            case kPlayModePingPong:
                // Only the direction flips, so the next arrival steps back to the last point;
                // index -1 then targets the origin through pointPosition's fallback.
                rider.direction = -rider.direction;
                if (path.getImageDirection() && path.imageTransition()->value() == "kFlip")
                    rider.object->setScaleX(-rider.object->getScaleX());
                return false;
            default:
                if (!path.getKeepVelocity()) body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
                return true;
        }
    }
    if (rider.direction < 0) {
        rider.pointIndex -= 1;
        rider.target = pointPosition(rider.pointIndex);
    } else {
        rider.target = pointPosition(rider.pointIndex);
        rider.pointIndex += 1;
    }
    return false;
}

// ---- Riders -----------------------------------------------------------------

void QVPObjectAssetPath::removeRider(QVPObjectAsset* object, bool release) {
    auto found = std::find_if(riders_.begin(), riders_.end(), [object](const Rider& r) { return r.object == object; });
    // An object that is not riding is ignored, so a repeated removal does nothing.
    if (found == riders_.end()) return;
    riders_.erase(found);
    if (release) releaseRider(object);
}

void QVPObjectAssetPath::releaseRider(QVPObjectAsset* object) {
    if (!object) return;
    // Undoes takeOn, but sets the gravity scale to 1 whatever it was before pickup.
    object->setTypeFlags(object->typeFlags() & ~kOnPath);
    object->setPhysicsActive(true);
    if (b2Body* body = object->body()) body->SetGravityScale(1.0f);
    object->removeListener(this);
}

engine::Vec2 QVPObjectAssetPath::pointPosition(int index) const {
    auto path = pathModel();
    // A missing model or an out-of-range index yields the path's own position.
    if (!path || index < 0 || index >= static_cast<int>(path->points.size())) return getPosition();
    return getPosition() + path->points[static_cast<size_t>(index)];
}

engine::Rect QVPObjectAssetPath::worldRect() const {
    const engine::Vec2 at = getPosition();
    // The box is 40x40 and centred on the path, and each point adds a 10x10 box whose corner lies
    // 5 right and 5 above that point. A path at (100,100) with a point at (50,0) unites
    // (80,80,40,40) with (155,105,10,10), giving (80,80,85,40).
    engine::Rect rect{at.x - 20.0f, at.y - 20.0f, 40.0f, 40.0f};
    auto path = pathModel();
    if (!path) return rect;
    for (const engine::Vec2& p : path->points) rect = rect.unionWithRect({at.x + p.x + 5.0f, at.y + p.y + 5.0f, 10.0f, 10.0f});
    return rect;
}
