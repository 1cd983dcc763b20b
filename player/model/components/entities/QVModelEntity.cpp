/*
 * Holds an entity's transform, visibility, timing and depth as attributes made from one row table.
 * Position, rotation and scale each have a plain value, read or set directly, and keyframes in the
 * curves of object state kTransformState, read at a time or added at a time. isAnimated reports
 * whether any of those three has keys, and callers can use it to pick between the two kinds of
 * read.
 */
#include "model/components/entities/QVModelEntity.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeVector3D.h"

namespace {
// The entity's transform keys live in the curves of this object state.
constexpr int kTransformState = 0;
}  // namespace

// Scale defaults to (1, 1, 1) and duration to 100; every other row takes its attribute type's
// default.
const QVAttributeRow QVModelEntity::kAttributes[] = {
    {"Position", &QVModelEntity::position_},
    {"Rotation", &QVModelEntity::rotation_},
    {"Scale", &QVModelEntity::scale_, engine::Vec3(1.0f, 1.0f, 1.0f)},
    {"Hidden", &QVModelEntity::hidden_},
    {"Locked", &QVModelEntity::locked_},
    {"Duration", &QVModelEntity::duration_, 100},
    {"Looped", &QVModelEntity::looped_},
    {"Global Z", &QVModelEntity::globalZ_},
};

QVModelEntity::QVModelEntity(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelEntity::QVModelEntity(const QVModelEntity& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

engine::Vec3 QVModelEntity::position() const { return position_->value(); }
// This reads the curve of state 0 at the given time rather than the plain value that position()
// returns.
engine::Vec3 QVModelEntity::positionAt(float time) const { return position_->animatedValue(time, kTransformState); }
engine::Vec3 QVModelEntity::rotation() const { return rotation_->value(); }
engine::Vec3 QVModelEntity::rotationAt(float time) const { return rotation_->animatedValue(time, kTransformState); }
engine::Vec3 QVModelEntity::scale() const { return scale_->value(); }
engine::Vec3 QVModelEntity::scaleAt(float time) const { return scale_->animatedValue(time, kTransformState); }

// Short-circuits on the first transform with keys, so a keyed position alone is enough for true.
bool QVModelEntity::isAnimated() const {
    return position_->hasAnimations() || rotation_->hasAnimations() || scale_->hasAnimations();
}

void QVModelEntity::setPosition(const engine::Vec3& position) { position_->setValue(position); }
// This adds a key to state 0's curve and leaves the plain value that setPosition writes untouched;
// the rotation and scale pairs below work the same way.
void QVModelEntity::addPositionKey(const engine::Vec3& position, float time) {
    position_->setKeyframe(position, time, kTransformState);
}
void QVModelEntity::setRotation(const engine::Vec3& rotation) { rotation_->setValue(rotation); }
void QVModelEntity::addRotationKey(const engine::Vec3& rotation, float time) {
    rotation_->setKeyframe(rotation, time, kTransformState);
}
void QVModelEntity::setScale(const engine::Vec3& scale) { scale_->setValue(scale); }
void QVModelEntity::addScaleKey(const engine::Vec3& scale, float time) {
    scale_->setKeyframe(scale, time, kTransformState);
}

bool QVModelEntity::hidden() const { return hidden_->value(); }
int QVModelEntity::duration() const { return duration_->value(); }
bool QVModelEntity::looped() const { return looped_->value(); }
float QVModelEntity::globalZ() const { return globalZ_->value(); }
