/*
 * Moves a camera node each step: first a scroll along the gameplay angle at the game speed, then a
 * correction that pulls the focus point back into the frame, measured relative to the camera's
 * position. Each edge the focus crosses is checked against the model's edge state, which may push
 * characters back or kill them through the input controller. The frame comes from the model as
 * shares of the window and is rebuilt by resetFrame; isInsideFrame converts the same frame to
 * physics metres for the contact listener.
 */
#include "screens/QVPGameFieldCamera.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/base/Director.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPInputController.h"

namespace {

// Degrees to radians: pi / 180.
constexpr float kDegreesToRadians = 0.017453292f;
// 20 points per metre, e.g. 100 points are 5 metres.
constexpr float kMetresPerPoint = 0.05f;
// The game speed is per step at 60 steps a second: dt of 1/60 moves one speed unit.
constexpr float kStepsPerSecond = 60.0f;

engine::Vec2 clampInto(const engine::Vec2& point, const engine::Rect& rect) {
    // max keeps the upper bound at or above the lower for a negative size, so clamp's precondition
    // holds; width -10 at x 50 clamps x to 50.
    return {std::clamp(point.x, rect.getMinX(), std::max(rect.getMinX(), rect.getMaxX())),
            std::clamp(point.y, rect.getMinY(), std::max(rect.getMinY(), rect.getMaxY()))};
}

}  // namespace

QVPGameFieldCamera* QVPGameFieldCamera::create() {
    auto* camera = new QVPGameFieldCamera();
    if (!camera->init()) {
        delete camera;
        return nullptr;
    }
    camera->autorelease();
    return camera;
}

// Without a model yet, resetFrame leaves the frame empty; setFrameFromModel sets it.
QVPGameFieldCamera::QVPGameFieldCamera() : gameplay_(QVPGameplaySettings::getInstance()) { resetFrame(); }

void QVPGameFieldCamera::setFrameFromModel(const std::shared_ptr<QVModelScreenScene>& model) {
    model_ = model;
    resetFrame();
}

void QVPGameFieldCamera::resetFrame() {
    if (!model_) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Rect share = model_->getObjectFrameRect();
    // Shares times window size: origin (0.1, 0) and size (0.8, 1) on a 1000 x 600 window give
    // (100, 0, 800, 600).
    frame_ = engine::Rect(share.origin.x * window.width, share.origin.y * window.height,
                          share.size.width * window.width, share.size.height * window.height);
    scrollOffset_ = engine::Vec2::ZERO;
    focusPoint_ = engine::Vec2::ZERO;
}

void QVPGameFieldCamera::setFocusPoint(const engine::Vec2& point) {
    if (point != engine::Vec2::ZERO) focusPoint_ = point;
}

bool QVPGameFieldCamera::isInsideFrame(const b2Fixture* fixture) const {
    // A fixture of a disabled body is not in the broad phase and has no box to be outside with.
    if (!fixture || !fixture->GetBody() || !fixture->GetBody()->IsEnabled()) return true;
    const b2AABB& box = fixture->GetAABB(0);
    const engine::Vec2 p = getPosition();
    // The frame in child space moves against the camera's position, grown by the margin on each
    // side; width 800 becomes 820.
    const float x = frame_.origin.x - p.x - kFrameEdgeMargin;
    const float y = frame_.origin.y - p.y - kFrameEdgeMargin;
    const float width = frame_.size.width + 2.0f * kFrameEdgeMargin;
    const float height = frame_.size.height + 2.0f * kFrameEdgeMargin;
    const b2Vec2 lower(x * kMetresPerPoint, y * kMetresPerPoint);
    const b2Vec2 upper((x + width) * kMetresPerPoint, (y + height) * kMetresPerPoint);
    // The whole box must lie inside; touching the border still counts as inside.
    return box.lowerBound.x >= lower.x && box.lowerBound.y >= lower.y && upper.x >= box.upperBound.x &&
           upper.y >= box.upperBound.y;
}

int QVPGameFieldCamera::edgeState(Edge edge) const { return model_ ? model_->getObjectFrameState(edge) : 0; }

bool QVPGameFieldCamera::applyEdge(Edge edge, float& overshoot, float& push) {
    switch (edgeState(edge)) {
    case kPushBack:
        // For the bottom, overshoot -15 gives push +15, moving characters back in; zeroed so the
        // camera does not follow them as well.
        push -= overshoot;
        overshoot = 0.0f;
        return true;
    case kKill:
        // The false result stops the remaining edges.
        QVPInputController::getInstance()->killCharacters();
        return false;
    default:
        return true;
    }
}

void QVPGameFieldCamera::update(float dt) {
    const engine::Vec2 start = getPosition();
    const float angle = -gameplay_->getGameplayAngleDirection() * kDegreesToRadians;
    // The field moves against the gameplay direction, scaled by speed and time.
    setPosition(start - engine::Vec2::forAngle(angle) * gameplay_->getGameSpeed() * dt * kStepsPerSecond);

    const engine::Vec2 p = getPosition();
    // The bottom is lowered by the reach: frame y 0, height 600 gives reach y -40, height 640,
    // keeping the top at 600.
    const engine::Rect reach(frame_.origin.x - p.x, frame_.origin.y - p.y + kBannerlessReach, frame_.size.width,
                             frame_.size.height - kBannerlessReach);
    // Zero inside the reach; focus x 900 against a right edge at 800 gives overshoot x 100.
    engine::Vec2 overshoot = focusPoint_ - clampInto(focusPoint_, reach);
    engine::Vec2 push;
    if (model_) {
        // Bottom, right, top, left: a kill ends the test and the camera stays.
        const bool alive = (overshoot.y >= 0.0f || applyEdge(kBottom, overshoot.y, push.y)) &&
                           (overshoot.x <= 0.0f || applyEdge(kRight, overshoot.x, push.x)) &&
                           (overshoot.y <= 0.0f || applyEdge(kTop, overshoot.y, push.y)) &&
                           (overshoot.x >= 0.0f || applyEdge(kLeft, overshoot.x, push.x));
        // After a kill the camera does not follow the focus this step.
        if (!alive) overshoot = engine::Vec2::ZERO;
    }
    if (push.length() > 0.0f) QVPInputController::getInstance()->shiftCharacters(push.x, push.y, false);
    // Rotated by the gameplay angle so the correction runs along the tilted borders.
    if (model_ && model_->getAlignCameraBorders()) overshoot = overshoot.rotateByAngle(engine::Vec2::ZERO, angle);
    // Smoothing 1 removes the whole overshoot at once; 0.5 removes half of it each step.
    setPosition(getPosition() - overshoot * smoothing_);
    // The whole move of this step: scroll and correction together.
    scrollOffset_ = start - getPosition();
}
