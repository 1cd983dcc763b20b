#include "model/objects/buttons/QVBaseModelObjectButtonPowerup.h"

QVBaseModelObjectButtonPowerup::QVBaseModelObjectButtonPowerup(const std::string& name) : QVModelObjectButton(name) {}

QVBaseModelObjectButtonPowerup::QVBaseModelObjectButtonPowerup(const QVBaseModelObjectButtonPowerup& source) : QVModelObjectButton(source) {}
