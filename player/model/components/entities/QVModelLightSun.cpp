#include "model/components/entities/QVModelLightSun.h"

QVModelLightSun::QVModelLightSun(const std::string& name) : QVModelIdentity(name) {}

QVModelLightSun::QVModelLightSun(const QVModelLightSun& source) : QVModelIdentity(source) {}
