/*
 * Declares the joystick, whose default name is "Touch Move". It has two float outputs, two point
 * settings for scale and offset and a string-list control style, each pointer null by default
 * until the constructors hand kAttributes to QVAttributeRow.
 */
#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeFloat;
class QVAttributePoint;
class QVAttributeStringList;

// An on-screen touch joystick whose deflection is sent on two float outputs.
class QVModelComponentJoystick : public QVModelIdentity<QVModelComponentJoystick, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentJoystick";
    static constexpr const char* kDefaultName = "Touch Move";

    explicit QVModelComponentJoystick(const std::string& name);
    QVModelComponentJoystick(const QVModelComponentJoystick& source);

    engine::Vec2 scale() const;
    const std::string& controlStyle() const;
    engine::Vec2 offset() const;

private:
    static const QVAttributeRow kAttributes[];

    // Only the settings have getters; x_ and y_ are output ports in the table.
    QVAttributeFloat* x_ = nullptr;
    QVAttributeFloat* y_ = nullptr;
    QVAttributePoint* scale_ = nullptr;
    QVAttributePoint* offset_ = nullptr;
    QVAttributeStringList* controlStyle_ = nullptr;
};
