/*
 * Draws a loading bar at the node's position and keeps the node's transform, and its children's
 * opacity, on the model's curves. draw queues a custom render command at the node's global z
 * order. The renderer later calls drawBar, which reads the model controller's loading progress
 * each time, so the fill grows with no update step of its own.
 */
#include "objects/QVPObjectLoadingBar.h"

#include "engine/renderer/DrawPrimitives.h"
#include "engine/renderer/Renderer.h"
#include "model/QVModelController.h"
#include "base/QVNumericConversion.h"
#include "model/objects/controls/QVModelObjectLoadingBar.h"

namespace {

// Half the bar's length and half its thickness, in points: the outline spans x-200 to x+200 and
// y-2 to y+2.
constexpr float kHalfLength = 200.0f;
constexpr float kHalfThickness = 2.0f;
const engine::Color4F kBarColour(0.75f, 0.75f, 0.75f, 0.75f);

}  // namespace

QVPObjectLoadingBar* QVPObjectLoadingBar::create(const std::shared_ptr<QVModelObjectLoadingBar>& model) {
    auto* bar = new QVPObjectLoadingBar(model);
    bar->autorelease();
    return bar;
}

QVPObjectLoadingBar::QVPObjectLoadingBar(std::shared_ptr<QVModelObjectLoadingBar> model) : model_(std::move(model)) {
    // Without a model, the node keeps its defaults and update does nothing.
    if (!model_) return;
    setPosition(model_->getPositionAt(0.0f, 0));
    setRotation(model_->getRotationAt(0.0f, 0));
    const engine::Vec2 scale = model_->getScaleAt(0.0f, 0);
    setScaleX(scale.x);
    setScaleY(scale.y);
    setUserData(model_.get());
    setContentSize(model_->getContentSizeAt(0.0f));
}

void QVPObjectLoadingBar::update(float dt) {
    if (!model_) return;
    animationTime_ += dt;
    setRotation(model_->getRotationAt(animationTime_, animationState_));
    const engine::Vec2 scale = model_->getScaleAt(animationTime_, animationState_);
    setScaleX(scale.x);
    setScaleY(scale.y);
    setPosition(model_->getPositionAt(animationTime_, animationState_));
    // Only the children get the opacity; the bar drawn by drawBar keeps its fixed colour.
    const auto opacity = opacityByte(model_->getOpacityAt(animationTime_, animationState_));
    for (engine::Node* child : getChildren()) child->setOpacity(opacity);
}

void QVPObjectLoadingBar::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    engine::Node::draw(renderer, transform, flags);
    // The command is set up again each frame with that frame's transform and global z order.
    drawCommand_.init(getGlobalZOrder(), transform, flags);
    drawCommand_.func = [this] { drawBar(); };
    renderer->addCommand(&drawCommand_);
}

void QVPObjectLoadingBar::drawBar() const {
    // Progress is in percent: 50 gives 0.5, so the fill runs 200 points from the left end to the
    // centre.
    const float progress = static_cast<float>(QVModelController::shared()->loadingProgress()) / 100.0f;
    const engine::Vec2& at = getPosition();
    const engine::Vec2 start(at.x - kHalfLength, at.y - kHalfThickness);
    engine::ccDrawColor4F(kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
    engine::ccDrawRect(start, engine::Vec2(at.x + kHalfLength, at.y + kHalfThickness));
    engine::ccDrawSolidRect(start, engine::Vec2(start.x + 2.0f * kHalfLength * progress, at.y + kHalfThickness),
                            kBarColour);
}
