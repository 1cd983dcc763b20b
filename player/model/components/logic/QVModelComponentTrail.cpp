#include "model/components/logic/QVModelComponentTrail.h"

QVModelComponentTrail::QVModelComponentTrail(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentTrail::QVModelComponentTrail(const QVModelComponentTrail& source) : QVModelIdentity(source) {}
