#include "model/components/logic/QVModelComponentJoystick.h"

QVModelComponentJoystick::QVModelComponentJoystick(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentJoystick::QVModelComponentJoystick(const QVModelComponentJoystick& source) : QVModelIdentity(source) {}
