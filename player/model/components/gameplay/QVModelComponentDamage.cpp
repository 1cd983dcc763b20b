/*
 * Stores the damage component's two values as float attributes and converts Damage between int and
 * float in its accessors. Damage defaults to 1.0. damage() drops the fraction, so a stored 2.7
 * reads as 2 and -2.7 as -2, while setDamage(3) stores 3.0.
 */
#include "model/components/gameplay/QVModelComponentDamage.h"

#include "model/attributes/QVAttributeFloat.h"

const QVAttributeRow QVModelComponentDamage::kAttributes[] = {
    {"Damage", &QVModelComponentDamage::damage_, 1.0},
    {"Damage delay", &QVModelComponentDamage::damageDelay_},
};

QVModelComponentDamage::QVModelComponentDamage(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentDamage::QVModelComponentDamage(const QVModelComponentDamage& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float QVModelComponentDamage::damageDelay() const { return damageDelay_->value(); }

int QVModelComponentDamage::damage() const { return static_cast<int>(damage_->value()); }
void QVModelComponentDamage::setDamage(int damage) { damage_->setValue(static_cast<float>(damage)); }
void QVModelComponentDamage::setDamageDelay(float delay) { damageDelay_->setValue(delay); }
