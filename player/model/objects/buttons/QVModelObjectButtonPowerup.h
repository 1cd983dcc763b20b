/*
 * The concrete power-up button is the identity wrapper over the generated base. It adds the class
 * name and the default name "Action Button", and its attributes and getters come from the base.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/buttons/QVBaseModelObjectButtonPowerup.h"

class QVModelObjectButtonPowerup : public QVModelIdentity<QVModelObjectButtonPowerup, QVBaseModelObjectButtonPowerup> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonPowerup";
    static constexpr const char* kDefaultName = "Action Button";

    explicit QVModelObjectButtonPowerup(const std::string& name);
    QVModelObjectButtonPowerup(const QVModelObjectButtonPowerup& source);
};
