#include "model/components/effects/QVModelComponentPostEffects.h"

QVModelComponentPostEffects::QVModelComponentPostEffects(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentPostEffects::QVModelComponentPostEffects(const QVModelComponentPostEffects& source) : QVModelIdentity(source) {}
