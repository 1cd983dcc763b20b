/*
 * Drives a world camera entity: the model's transform sits on a holder child that carries the
 * engine camera, while this node itself is moved by the follow logic, so the two combine. Each
 * update applies a pending script transform, moves the holder by the model's animation, then eases
 * rotation and position towards the game path or followed characters. Projection values are copied
 * from the model and reapplied whenever a setter or a model attribute changes them. The point
 * helpers convert between screen, normalised device and world coordinates, scaling by the world
 * scale where model units are used.
 */
#include "world3d/entities/QVEntityCameraCc.h"

#include <cstdlib>

#include "app/QVMath3D.h"
#include "engine/base/Director.h"
#include "engine/scene/Camera.h"
#include "model/components/entities/QVModelCamera.h"
#include "engine/math/Vec4.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/resources/assets/QVModelAsset.h"
#include "script/QVScriptClasses.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/path/QVScenePath.h"

namespace {

// -1 follows the game path, both for position and for rotation.
constexpr int kFollowPath = -1;
// -2 means path rotation that keeps height for rotationFollow_, but all characters for
// positionFollow_; each field reads its own codes.
constexpr int kRotationFollowPathKeepingHeight = -2;
constexpr int kPositionFollowCharacters = -2;
// How far ahead the leaning compares the path's direction when no advance is set.
constexpr float kLeaningLookAhead = 600.0f;
// -3 follows all characters for rotation; a positive value, for either field, follows characters
// whose asset id equals it.
constexpr int kRotationFollowCharacters = -3;

int projectionModeOf(const std::string& projection) {
    // Any text other than "kPerspective" selects orthographic.
    return projection == "kPerspective" ? QVEntityCameraCc::kPerspective : QVEntityCameraCc::kOrthographic;
}

// A leading signed decimal integer; 0 for a text that does not start with one.
int followValue(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// Moves towards the target, stopping the dead zone short of it, by the force's share.
float followAxis(float current, float target, float threshold, float force) {
    const float distance = target - current;
    float goal = current;
    // A distance within plus or minus the threshold leaves the goal at the current value, so that
    // axis does not move.
    if (distance > threshold) goal = target - threshold;
    else if (distance < -threshold) goal = target + threshold;
    // Current 0, target 10, threshold 2 and force 0.5 give the goal 8 and the result 4.
    return (1.0f - force) * current + force * goal;
}

}  // namespace

QVEntityCameraCc* QVEntityCameraCc::create(const std::shared_ptr<QVModelCamera>& model, QVScreenScene3D* scene) {
    auto* entity = new QVEntityCameraCc(model, scene);
    entity->autorelease();
    return entity;
}

QVEntityCameraCc::QVEntityCameraCc(const std::shared_ptr<QVModelCamera>& model, QVScreenScene3D* scene)
    : QVEntityCc(model, scene) {
    // The model's transform sits on the holder; this node is the follow logic's.
    engine::Node::setPosition3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    engine::Node::setRotation3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    // The holder carries the model's transform and the camera below it, so follow moves of this
    // node and model placement compose.
    holderNode_ = engine::Node::create();
    addChild(holderNode_);
    camera_ = engine::Camera::create();
    // Without a model the defaults stay and placeHolder is not called, since it dereferences the
    // model.
    if (model) {
        placeHolder();
        fieldOfView_ = model->fieldOfView();
        orthographicScale_ = model->orthographicScale();
        nearPlane_ = model->nearRenderDistance();
        farPlane_ = model->renderDistance();
        projectionMode_ = projectionModeOf(model->projection());
        // Follow texts are read as integers, so a text without a leading number means no follow
        // for that field.
        positionFollow_ = followValue(model->positionFollow());
        rotationFollow_ = followValue(model->rotationFollow());
        followForce_ = model->followForce();
        followOffset_ = model->followOffset();
        followThreshold_ = model->followThreshold();
    }
    // The projection is set even without a model, from the default fields.
    applyProjection();
    camera_->setCameraFlag(engine::CameraFlag::USER1);
    // The camera sits at the holder's origin, so the holder alone places it.
    camera_->setPosition3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    camera_->setRotation3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    holderNode_->addChild(camera_);
    createJsObject(QVScriptClassId::Camera, this);
}

// Callers must have a model; a null model would be dereferenced.
QVModelCamera& QVEntityCameraCc::cameraModel() const { return static_cast<QVModelCamera&>(*getModel()); }

void QVEntityCameraCc::placeHolder() {
    const QVModelCamera& model = cameraModel();
    // Model positions are in model units and are scaled into world units here.
    holderNode_->setPosition3D(model.position() * kWorldScale);
    const engine::Vec3 rotation = model.rotation();
    holderNode_->setRotationQuat(quaternionFromEuler3f(rotation.x, rotation.y, rotation.z));
    const engine::Vec3 scale = model.scale();
    holderNode_->setScaleX(scale.x);
    holderNode_->setScaleY(scale.y);
    holderNode_->setScaleZ(scale.z);
}

void QVEntityCameraCc::applyProjection() {
    const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
    // A custom projection matches neither branch, so its matrix is kept.
    if (projectionMode_ == kPerspective) {
        // A zero-height window falls back to aspect 1 instead of dividing by zero.
        const float aspect = window.height > 0.0f ? window.width / window.height : 1.0f;
        camera_->initPerspective(fieldOfView_, aspect, nearPlane_, farPlane_);
    } else if (projectionMode_ == kOrthographic) {
        // A 1000 by 500 pixel window with scale 2 spans plus or minus 1000 by plus or minus 500.
        const float halfWidth = 0.5f * window.width * orthographicScale_;
        const float halfHeight = 0.5f * window.height * orthographicScale_;
        camera_->initOrthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane_, farPlane_);
    }
}

void QVEntityCameraCc::update(float dt) {
    // Script changes land first, then the model animation moves the holder, and following runs
    // last on this node.
    applyScriptTransform();
    // The holder gets the animated transform only when the animation advanced.
    if (advanceAnimation(dt, false)) applyAnimatedTransform(*holderNode_, animationTime());
    followRotation();
    followPosition();
}

void QVEntityCameraCc::applyScriptTransform() {
    // Several script setters in one frame lead to a single rebuild of the additional transform.
    if (!transformDirty_) return;
    transformDirty_ = false;
    // The Euler part and the script quaternion are combined into one rotation about the origin,
    // which the translation then moves to the script position.
    const engine::Quaternion rotation =
        quaternionFromEulerNegZ3f(scriptRotation_.x, scriptRotation_.y, scriptRotation_.z) * scriptRotationQuat_;
    setAdditionalTransform(engine::Mat4::createTranslation(scriptPosition_) * engine::Mat4::createRotation(rotation));
}

std::vector<QVEntityCc*> QVEntityCameraCc::followedCharacters(int follow, int all) const {
    std::vector<QVEntityCc*> matching;
    // Needs a scene; both callers check it first.
    for (QVEntityAssetCc* character : scene()->characters()) {
        auto model = modelKindCast<QVModelEntityAsset>(character->getModel());
        auto asset = model ? model->asset() : nullptr;
        // Passing the "all" code as the follow value matches every character; otherwise only
        // characters whose asset id equals the value match.
        if (follow == all || (asset && static_cast<int>(asset->id()) == follow)) matching.push_back(character);
    }
    return matching;
}

void QVEntityCameraCc::followRotation() {
    if (!scene()) return;
    if (rotationFollow_ == kFollowPath || rotationFollow_ == kRotationFollowPathKeepingHeight) {
        followPathRotation();
        return;
    }
    // Zero and the other negative codes mean no rotation follow.
    if (rotationFollow_ != kRotationFollowCharacters && rotationFollow_ <= 0) return;
    engine::Quaternion target;
    // The rotations of all matched characters are multiplied into the target; with no match it
    // stays as constructed.
    for (QVEntityCc* character : followedCharacters(rotationFollow_, kRotationFollowCharacters))
        target = target * character->getRotationQuat();
    // Slerping by rotationFollowSmooth_ eases towards the target each frame instead of snapping to
    // it.
    engine::Node::setRotationQuat(engine::Quaternion::slerp(getRotationQuat(), target, rotationFollowSmooth_));
}

// Looks along the path some way ahead of the anchor, leaning into its bends;
// a distance off the path leaves the identity as the target. No path: no follow.
void QVEntityCameraCc::followPathRotation() {
    const QVScenePath* path = scene()->getScenePath();
    if (!path) return;
    const bool keepHeight = rotationFollow_ == kRotationFollowPathKeepingHeight;
    const float advance = cameraModel().rotationAdvance();
    const float leaning = cameraModel().leaningFactor();
    engine::Vec3 unused;
    engine::Quaternion target;
    // A positive advance samples the path that far beyond the current position; otherwise the
    // anchor's rotation is the target.
    if (advance > 0.0f) path->getTransformAtDistance(path->getPathPosition() + advance, unused, target, keepHeight);
    else target = path->getAnchorRotation();
    if (leaning > 0.0f) {
        engine::Quaternion ahead = target;
        // Without an advance the leaning compares against a point 600 ahead.
        if (advance <= 0.0f)
            path->getTransformAtDistance(path->getPathPosition() + kLeaningLookAhead, unused, ahead, keepHeight);
        // The turn between the anchor and the point ahead, times the leaning factor, becomes a
        // roll added to the target: a turn of 20 with factor 0.5 adds 10.
        const engine::Vec3 turn = eulerNegZFromQuaternion(path->getAnchorRotation() * ahead.getInversed());
        target = target * quaternionFromEulerNegZ3f(0.0f, 0.0f, leaning * turn.y);
    }
    engine::Node::setRotationQuat(engine::Quaternion::slerp(getRotationQuat(), target, rotationFollowSmooth_));
}

void QVEntityCameraCc::followPosition() {
    // 0 means no position follow.
    if (!scene() || positionFollow_ == 0) return;
    engine::Vec3 target;
    if (positionFollow_ == kFollowPath) {
        const QVScenePath* path = scene()->getScenePath();
        if (!path) return;
        // Path follow tracks the anchor's position.
        target = path->getAnchorPosition();
    } else if (positionFollow_ == kPositionFollowCharacters || positionFollow_ > 0) {
        const std::vector<QVEntityCc*> followed = followedCharacters(positionFollow_, kPositionFollowCharacters);
        for (QVEntityCc* character : followed) target += character->engine::Node::getPosition3D();
        // The followed positions are averaged: characters at x 0 and x 10 give 5.
        if (!followed.empty()) target *= 1.0f / static_cast<float>(followed.size());
    }
    target += followOffset_;
    const engine::Vec3 current = engine::Node::getPosition3D();
    // Each axis has its own dead zone and force.
    engine::Node::setPositionX(followAxis(current.x, target.x, followThreshold_.x, followForce_.x));
    engine::Node::setPositionY(followAxis(current.y, target.y, followThreshold_.y, followForce_.y));
    engine::Node::setPositionZ(followAxis(current.z, target.z, followThreshold_.z, followForce_.z));
}

// --- Script operations ---

void QVEntityCameraCc::setPosition3D(const engine::Vec3& position) {
    // The script position is not applied here; the next update folds it into the additional
    // transform.
    scriptPosition_ = position;
    transformDirty_ = true;
}

void QVEntityCameraCc::setRotation3D(const engine::Vec3& degrees) {
    scriptRotation_ = degrees;
    transformDirty_ = true;
}

void QVEntityCameraCc::setRotationQuat(const engine::Quaternion& rotation) {
    scriptRotationQuat_ = rotation;
    transformDirty_ = true;
}

void QVEntityCameraCc::setFieldOfView(float degrees) {
    // Only a perspective camera is reprojected; otherwise the value waits for a switch to
    // perspective.
    fieldOfView_ = degrees;
    if (projectionMode_ == kPerspective) applyProjection();
}

void QVEntityCameraCc::setOrthographicScale(float scale) {
    orthographicScale_ = scale;
    if (projectionMode_ == kOrthographic) applyProjection();
}

void QVEntityCameraCc::setNearPlane(float distance) {
    nearPlane_ = distance;
    applyProjection();
}

void QVEntityCameraCc::setFarPlane(float distance) {
    farPlane_ = distance;
    applyProjection();
}

void QVEntityCameraCc::setProjection(const std::string& name) {
    // Any name other than "kOrthogonal" selects perspective.
    projectionMode_ = name == "kOrthogonal" ? kOrthographic : kPerspective;
    applyProjection();
}

void QVEntityCameraCc::setProjectionMatrix(const engine::Mat4& projection) {
    // Near and far changes keep this matrix, since applyProjection skips the custom mode;
    // setProjection or a Projection attribute change replaces it.
    projectionMode_ = kCustom;
    camera_->setProjectionMatrix(projection);
}

std::string QVEntityCameraCc::getProjectionName() const {
    if (projectionMode_ == kOrthographic) return "kOrthogonal";
    if (projectionMode_ == kCustom) return "kCustom";
    return "kPerspective";
}

void QVEntityCameraCc::setPositionFollow(const std::string& name) {
    // Unknown names leave the follow mode unchanged.
    if (name == "None") positionFollow_ = 0;
    else if (name == "Game Path") positionFollow_ = kFollowPath;
    else if (name == "Character") positionFollow_ = kPositionFollowCharacters;
}

// Moves this follow node directly, outside the script transform, and the next follow step starts
// from here.
void QVEntityCameraCc::setWorldPosition(const engine::Vec3& position) { engine::Node::setPosition3D(position); }

// --- Points ---

namespace {

// Flipping turns a top-down y into the engine's bottom-up y, using the window height.
float flipped(float y, bool flip) { return flip ? engine::Director::getInstance()->getWinSize().height - y : y; }

engine::Ray rayBetween(const engine::Vec3& near, const engine::Vec3& far) {
    return engine::Ray(near, (far - near).getNormalized());
}

}  // namespace

engine::Ray QVEntityCameraCc::screenPointToRay(const engine::Vec2& point, bool flip) const {
    const float y = flipped(point.y, flip);
    // The point is unprojected at depths 0 and 1 and the ray aims from near to far; it stays in
    // world units, unlike screenToWorld.
    return rayBetween(camera_->unprojectGL(engine::Vec3(point.x, y, 0.0f)), camera_->unprojectGL(engine::Vec3(point.x, y, 1.0f)));
}

engine::Ray QVEntityCameraCc::ndcRay(const engine::Vec2& point) const {
    return rayBetween(unprojectNdc(engine::Vec3(point.x, point.y, 0.0f)), unprojectNdc(engine::Vec3(point.x, point.y, 1.0f)));
}

engine::Vec3 QVEntityCameraCc::unprojectNdc(const engine::Vec3& point) const {
    // The inverse view-projection maps normalised device coordinates back to world space.
    const engine::Vec4 world = camera_->getViewProjectionMatrix().getInversed() * engine::Vec4(point.x, point.y, point.z, 1.0f);
    // A zero w skips the perspective divide instead of dividing by zero.
    if (world.w == 0.0f) return {world.x, world.y, world.z};
    return {world.x / world.w, world.y / world.w, world.z / world.w};
}

engine::Vec2 QVEntityCameraCc::worldToScreen(const engine::Vec3& point, bool flip) const {
    // Model units are scaled to world units before projecting.
    const engine::Vec2 screen = camera_->projectGL(point * kWorldScale);
    return {screen.x, flipped(screen.y, flip)};
}

engine::Vec3 QVEntityCameraCc::screenToWorld(const engine::Vec3& point, bool flip) const {
    // The unprojected point is scaled back into model units.
    return camera_->unprojectGL(engine::Vec3(point.x, flipped(point.y, flip), point.z)) * (1.0f / kWorldScale);
}

engine::Mat4 QVEntityCameraCc::getViewMatrix() const { return camera_->getViewMatrix(); }

void QVEntityCameraCc::attributeChanged(QVBaseAttribute* attribute, int) {
    // Without an attribute or a model nothing changes.
    if (!attribute || !getModel()) return;
    const QVModelCamera& model = cameraModel();
    const std::string& name = attribute->name();
    // Transform attributes move only the holder; what following did to this node stays.
    if (name == "Position" || name == "Rotation" || name == "Scale") {
        placeHolder();
    } else if (name == "Field Of View") {
        fieldOfView_ = model.fieldOfView();
        if (projectionMode_ == kPerspective) applyProjection();
    } else if (name == "Orthographic Scale") {
        orthographicScale_ = model.orthographicScale();
        if (projectionMode_ == kOrthographic) applyProjection();
    } else if (name == "Near Render Distance") {
        nearPlane_ = model.nearRenderDistance();
        applyProjection();
    } else if (name == "Render Distance") {
        farPlane_ = model.renderDistance();
        applyProjection();
    } else if (name == "Projection") {
        projectionMode_ = projectionModeOf(model.projection());
        applyProjection();
    }
}
