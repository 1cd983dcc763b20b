#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentJoystick : public QVModelIdentity<QVModelComponentJoystick, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentJoystick";
    static constexpr const char* kDefaultName = "Touch Move";

    explicit QVModelComponentJoystick(const std::string& name);
    QVModelComponentJoystick(const QVModelComponentJoystick& source);
};
