/*
 * Backs a motor's settings: linear and angular velocities with their multipliers, an event choice
 * and an affected asset. All six are listed in one attribute table, which the name constructor
 * passes to createAll and the copy constructor to bindAll. Getters return each attribute's
 * value(), except affectedAsset, which turns its text into an int.
 */
#include "model/components/movement/QVBaseModelComponentMotor.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/components/QVLeadingNumber.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"

// Only the multipliers carry values here, Linear Multiplier (1, 1) and Angular Multiplier 1.0;
// both velocities and both string lists carry none.
const QVAttributeRow QVBaseModelComponentMotor::kAttributes[] = {
    {"Linear Velocity", &QVBaseModelComponentMotor::linearVelocity_},
    {"Angular Velocity", &QVBaseModelComponentMotor::angularVelocity_},
    {"Event", &QVBaseModelComponentMotor::event_},
    {"Linear Multiplier", &QVBaseModelComponentMotor::linearMultiplier_, engine::Vec2(1.0f, 1.0f)},
    {"Angular Multiplier", &QVBaseModelComponentMotor::angularMultiplier_, 1.0},
    {"Affected asset", &QVBaseModelComponentMotor::affectedAsset_},
};

QVBaseModelComponentMotor::QVBaseModelComponentMotor(const std::string& name) : QVModelComponent(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelComponentMotor::QVBaseModelComponentMotor(const QVBaseModelComponentMotor& source) : QVModelComponent(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

engine::Vec2 QVBaseModelComponentMotor::linearVelocity() const { return linearVelocity_->value(); }
float QVBaseModelComponentMotor::angularVelocity() const { return angularVelocity_->value(); }
const std::string& QVBaseModelComponentMotor::event() const { return event_->value(); }
engine::Vec2 QVBaseModelComponentMotor::linearMultiplier() const { return linearMultiplier_->value(); }
float QVBaseModelComponentMotor::angularMultiplier() const { return angularMultiplier_->value(); }
// leadingNumber<int> is applied to the list's text on each call, and nothing stores the result.
int QVBaseModelComponentMotor::affectedAsset() const { return leadingNumber<int>(affectedAsset_->value()); }
