#include "model/components/effects/QVModelComponentSimpleEffects.h"

QVModelComponentSimpleEffects::QVModelComponentSimpleEffects(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentSimpleEffects::QVModelComponentSimpleEffects(const QVModelComponentSimpleEffects& source) : QVModelIdentity(source) {}
