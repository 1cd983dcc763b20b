/*
 * Both constructors forward unchanged through the identity base to the generated power-up half.
 */
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"

QVModelObjectButtonPowerup::QVModelObjectButtonPowerup(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectButtonPowerup::QVModelObjectButtonPowerup(const QVModelObjectButtonPowerup& source) : QVModelIdentity(source) {}
