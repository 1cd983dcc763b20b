/*
 * Creates and reads the health component's five attributes. The name constructor makes each
 * attribute with this component as owner and sets starting values. The copy constructor creates
 * none; instead it points each member at the attribute of the same name found on the copied model.
 * The getters read through these pointers, and Health and Lives, stored as floats, are turned into
 * std::int32_t with saturatingCast.
 */
#include "model/resources/QVModelComponentHealth.h"

#include "base/QVNumericConversion.h"
#include "model/QVAttributeNames.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/media/QVModelSound.h"

QVModelComponentHealth::QVModelComponentHealth(const std::string& name)
    : QVModelIdentity(name),
      takingDamageAnim_(new QVAttributeAnimation("Taking Damage Anim."_name, this)),
      takingDamageSound_(new QVAttributeSound("Taking Damage Sound"_name, this)),
      deathDelay_(new QVAttributeFloat("Death Delay"_name, this)),
      health_(new QVAttributeFloat("Health"_name, this)),
      lives_(new QVAttributeFloat("Lives"_name, this)) {
    // Only the name constructor sets these starting values; the copy constructor leaves the
    // attributes it binds as it finds them.
    health_->setValue(1.0f, true);
    lives_->setValue(1.0f, true);
}

// Members initialize after the QVModelIdentity base copy and in declaration order, so each lookup
// runs on an already copied base; remainingLives_ is not listed and keeps its initializer.
QVModelComponentHealth::QVModelComponentHealth(const QVModelComponentHealth& source)
    : QVModelIdentity(source),
      takingDamageAnim_(attributeAs<QVAttributeAnimation>("Taking Damage Anim.")),
      takingDamageSound_(attributeAs<QVAttributeSound>("Taking Damage Sound")),
      deathDelay_(attributeAs<QVAttributeFloat>("Death Delay")),
      health_(attributeAs<QVAttributeFloat>("Health")),
      lives_(attributeAs<QVAttributeFloat>("Lives")) {}

std::shared_ptr<QVModelAnimation> QVModelComponentHealth::getTakingDamageAnim() const {
    return takingDamageAnim_->model();
}

std::shared_ptr<QVModelSound> QVModelComponentHealth::getTakingDamageSound() const {
    return takingDamageSound_->model();
}

float QVModelComponentHealth::getDeathDelay() const { return deathDelay_->value(); }

std::int32_t QVModelComponentHealth::getHealth() const { return saturatingCast<std::int32_t>(health_->value()); }

std::int32_t QVModelComponentHealth::getLives() const { return saturatingCast<std::int32_t>(lives_->value()); }
