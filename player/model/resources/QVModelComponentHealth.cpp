#include "model/resources/QVModelComponentHealth.h"

QVModelComponentHealth::QVModelComponentHealth(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentHealth::QVModelComponentHealth(const QVModelComponentHealth& source) : QVModelIdentity(source) {}
