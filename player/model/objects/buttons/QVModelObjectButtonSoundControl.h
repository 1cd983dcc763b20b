/*
 * The audio button type sits over the plain button model with the default name "Audio Button". Its
 * constructors rename the two inherited images to "Sound is ON" and "Sound is OFF" and rebind them
 * on copy.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelObjectButton.h"

class QVModelObjectButtonSoundControl : public QVModelIdentity<QVModelObjectButtonSoundControl, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonSoundControl";
    static constexpr const char* kDefaultName = "Audio Button";

    explicit QVModelObjectButtonSoundControl(const std::string& name);
    QVModelObjectButtonSoundControl(const QVModelObjectButtonSoundControl& source);
};
