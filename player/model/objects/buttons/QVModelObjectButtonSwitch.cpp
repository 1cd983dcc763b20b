#include "model/objects/buttons/QVModelObjectButtonSwitch.h"

QVModelObjectButtonSwitch::QVModelObjectButtonSwitch(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectButtonSwitch::QVModelObjectButtonSwitch(const QVModelObjectButtonSwitch& source) : QVModelIdentity(source) {}
