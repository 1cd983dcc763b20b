#include "model/objects/gameplay/QVModelObjectTrail.h"

QVModelObjectTrail::QVModelObjectTrail(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectTrail::QVModelObjectTrail(const QVModelObjectTrail& source) : QVModelIdentity(source) {}
