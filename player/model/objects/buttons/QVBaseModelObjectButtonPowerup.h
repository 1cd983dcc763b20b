#pragma once

#include <string>

#include "model/resources/QVModelObjectButton.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectButtonPowerup : public QVModelObjectButton {
public:
    explicit QVBaseModelObjectButtonPowerup(const std::string& name);
    QVBaseModelObjectButtonPowerup(const QVBaseModelObjectButtonPowerup& source);
};
