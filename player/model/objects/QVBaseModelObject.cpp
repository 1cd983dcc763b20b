/*
 * Implements the placed object's transform attributes and the rule that keeps edge-sticking
 * objects at their distance from a screen edge. The six attributes are made or bound from one
 * table. Each At getter adds the attribute's stored value to its animated value for that time and
 * state, and every getter answers a fixed fallback when its pointer is null. Edge adjustment reads
 * the design size from the first general-settings model and returns the plain position when there
 * is none.
 */
#include "model/objects/QVBaseModelObject.h"

#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/resources/media/QVModelSpriteContainer.h"

namespace {

// Answered by getContentSizeAt whenever getImage gives no container, which is always so for
// subclasses that keep the base getImage.
const engine::Size kSizeWithoutImage(100.0f, 100.0f);

// What a copy that lacks an attribute answers in its place: the attribute's default.
const engine::Vec2 kNoScale(1.0f, 1.0f);

// The design size of the game, or none before general settings exist (asking the shared
// instance would create one).
bool designSize(engine::Size& size) {
    auto settings = QVModelController::shared()->getFirstModel<QVModelGeneralSettings>();
    if (!settings) return false;
    size = settings->designSize();
    return true;
}

// One axis of the edge rule; the comparisons are made in double, as the rule is stated.
float adjustAxis(float p, float design, float visible, float offset) {
    // With design 1000, visible 800 and offset 100, the visible area spans 100 to 900. Then p =
    // 900 (> 700) gives 100 + 800 - 100 = 800, still 100 from the right edge, and p = 200 (< 300)
    // gives 300, still 200 from the left edge. A p of exactly 700 or 300 is left as it is because
    // both tests are strict.
    if (static_cast<double>(p) > static_cast<double>(design) * 0.7) return offset + visible - (design - p);
    if (static_cast<double>(p) < static_cast<double>(design) * 0.3) return p + offset;
    return p;
}

}  // namespace

const QVAttributeRow QVBaseModelObject::kAttributes[] = {
    {"Position", &QVBaseModelObject::position_},
    {"Rotation", &QVBaseModelObject::rotation_},
    {"Scale", &QVBaseModelObject::scale_, engine::Vec2(1.0f, 1.0f)},
    {"Opacity", &QVBaseModelObject::opacity_, 1.0},
    {"Z Depth", &QVBaseModelObject::zDepth_},
    {"Hidden", &QVBaseModelObject::hidden_},
};

QVBaseModelObject::QVBaseModelObject(const std::string& name) : QVModelCompound(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelObject::QVBaseModelObject(const QVBaseModelObject& source) : QVModelCompound(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

engine::Size QVBaseModelObject::getContentSizeAt(float time) const {
    std::shared_ptr<QVModelSpriteContainer> image = getImage();
    return image ? image->getFrameSourceSizeAt(time) : kSizeWithoutImage;
}

engine::Vec2 QVBaseModelObject::getPositionAt(float time, int state) const {
    return position_ ? position_->value() + position_->animatedValue(time, state) : engine::Vec2::ZERO;
}

engine::Vec2 QVBaseModelObject::getPositionOffsetAt(float time, int state) const {
    return position_ ? position_->animatedValue(time, state) : engine::Vec2::ZERO;
}

float QVBaseModelObject::getRotationAt(float time, int state) const {
    return rotation_ ? rotation_->value() + rotation_->animatedValue(time, state) : 0.0f;
}

float QVBaseModelObject::getRotationOffsetAt(float time, int state) const {
    return rotation_ ? rotation_->animatedValue(time, state) : 0.0f;
}

engine::Vec2 QVBaseModelObject::getScaleAt(float time, int state) const {
    // The full scale falls back to (1, 1), while the offset form below falls back to zero, so the
    // fallback adds no change.
    return scale_ ? scale_->value() + scale_->animatedValue(time, state) : kNoScale;
}

engine::Vec2 QVBaseModelObject::getScaleOffsetAt(float time, int state) const {
    return scale_ ? scale_->animatedValue(time, state) : engine::Vec2::ZERO;
}

float QVBaseModelObject::getOpacityAt(float time, int state) const {
    // A missing opacity attribute reads as fully opaque.
    return opacity_ ? opacity_->value() + opacity_->animatedValue(time, state) : 1.0f;
}

bool QVBaseModelObject::getHidden() const { return hidden_ && hidden_->value(); }

engine::Vec2 QVBaseModelObject::getEdgeAdjustedPosition(float time, int state, const engine::Size& visible) const {
    const engine::Vec2 position = getPositionAt(time, state);
    engine::Size design;
    // Without a settings model there is no design size to compare with, so the animated position
    // is returned unadjusted.
    if (!designSize(design)) return position;
    return edgeAdjusted(position, design, visible);
}

engine::Vec2 QVBaseModelObject::edgeAdjusted(const engine::Vec2& position, const engine::Size& design,
                                             const engine::Size& visible) {
    // Half the difference centres the visible area on the design area. The offset turns negative
    // when the visible size is larger, which moves edge positions outward.
    const float offsetX = static_cast<float>(static_cast<double>(design.width - visible.width) * 0.5);
    const float offsetY = static_cast<float>(static_cast<double>(design.height - visible.height) * 0.5);
    return engine::Vec2(adjustAxis(position.x, design.width, visible.width, offsetX),
                        adjustAxis(position.y, design.height, visible.height, offsetY));
}

engine::Vec2 QVBaseModelObject::getPositionVariable() const {
    return position_ ? position_->variableValue() : engine::Vec2::ZERO;
}

engine::Vec2 QVBaseModelObject::getRandomizedPosition() const {
    return position_ ? position_->randomizedValue() : engine::Vec2::ZERO;
}

float QVBaseModelObject::getRandomizedRotation() const { return rotation_ ? rotation_->randomizedValue() : 0.0f; }

// Each setter does nothing when its attribute pointer is unset.
void QVBaseModelObject::setPosition(const engine::Vec2& position) {
    if (position_) position_->setValue(position);
}

void QVBaseModelObject::setScale(const engine::Vec2& scale) {
    if (scale_) scale_->setValue(scale);
}

void QVBaseModelObject::setZDepth(int zDepth) {
    if (zDepth_) zDepth_->setValue(zDepth);
}
