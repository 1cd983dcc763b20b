/*
 * Steers an entity toward a followed target. receiveEntity picks the target and a new starting
 * velocity, and receiveBool pauses or resumes. update first moves by the current velocity and then
 * bends it toward the target. follow keeps a removal listener on the current target so the pointer
 * is cleared when that entity goes, and the destructor drops the listener.
 */
#include "components/QVComponentAttraction.h"

#include "base/QVRandom.h"
#include "base/debugLog.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/logic/QVModelComponentAttraction.h"
#include "model/resources/assets/QVModelAsset.h"
#include "world3d/entities/QVEntityAssetCc.h"

QVComponentAttraction::~QVComponentAttraction() { follow(nullptr); }

void QVComponentAttraction::receiveBool(QVComponent*, QVBaseAttribute*, bool value) { active_ = value; }

void QVComponentAttraction::receiveEntity(QVComponent*, QVBaseAttribute*, QVEntityCc* value) {
    follow(value);
    // A fresh target starts with an upward 0.5 and a random sideways component.
    const float sideways = QVRandom::unit() * 2.0f - 1.0f;
    velocity_ = engine::Vec3(sideways, 0.5f, 0.0f);
    auto entityModel = value ? modelCast<QVModelEntityAsset>(value->getModel()) : nullptr;
    auto asset = entityModel ? entityModel->asset() : nullptr;
    debugLog("Attrction object recived: start following: %s", asset ? asset->name().c_str() : "");
}

// The removal listener keeps a destroyed target from being used.
void QVComponentAttraction::follow(QVEntityCc* target) {
    if (target_) target_->removeListeners(this);
    target_ = target;
    if (target_) target_->addRemovalListener(this, [this](QVEntityCc*) { target_ = nullptr; });
}

void QVComponentAttraction::update(float) {
    auto attraction = modelCast<QVModelComponentAttraction>(model());
    QVEntityAssetCc* entity = getEntityAsset();
    if (!target_ || !active_ || !entity || !attraction) return;
    const engine::Vec3 position = entity->getPosition3D();
    // The move uses the velocity from before steering, so each turn shows on the next update.
    entity->setPosition3D(position + velocity_ * attraction->speed());
    engine::Vec3 direction = target_->getPosition3D() - position;
    direction.normalize();
    // Magnitude is the lerp weight: 0 keeps the old velocity, 1 points straight at the target with
    // unit speed.
    velocity_ = velocity_.lerp(direction, attraction->magnitude());
}
