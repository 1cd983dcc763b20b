/*
 * Defines the joystick component's table and getters. "X" and "Y" are float output ports, and
 * "Scale", "Offest" and "Control Style" are settings, with Scale defaulting to (1, 1). The getters
 * return the scale and offset points as Vec2 values and the control style as stored text.
 */
#include "model/components/logic/QVModelComponentJoystick.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVModelComponentJoystick::kAttributes[] = {
    {"X", &QVModelComponentJoystick::x_, QVPort::Output},
    {"Y", &QVModelComponentJoystick::y_, QVPort::Output},
    {"Scale", &QVModelComponentJoystick::scale_, engine::Vec2(1.0f, 1.0f)},
    {"Offest", &QVModelComponentJoystick::offset_},
    {"Control Style", &QVModelComponentJoystick::controlStyle_},
};

QVModelComponentJoystick::QVModelComponentJoystick(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentJoystick::QVModelComponentJoystick(const QVModelComponentJoystick& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

engine::Vec2 QVModelComponentJoystick::scale() const { return scale_->value(); }
const std::string& QVModelComponentJoystick::controlStyle() const { return controlStyle_->value(); }
engine::Vec2 QVModelComponentJoystick::offset() const { return offset_->value(); }
