/*
 * The switch button type sits over the plain button model. When the inherited "Action" choice
 * exists, its name constructor sets it to kAction, while the copy constructor does not set it
 * again.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelObjectButton.h"

class QVModelObjectButtonSwitch : public QVModelIdentity<QVModelObjectButtonSwitch, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonSwitch";
    static constexpr const char* kDefaultName = "Switch Button";
    static constexpr const char* kAction = "kInputControllerActionButton";

    explicit QVModelObjectButtonSwitch(const std::string& name);
    QVModelObjectButtonSwitch(const QVModelObjectButtonSwitch& source);
};
