#include "model/components/gameplay/QVModelComponentDamage.h"

QVModelComponentDamage::QVModelComponentDamage(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentDamage::QVModelComponentDamage(const QVModelComponentDamage& source) : QVModelIdentity(source) {}
