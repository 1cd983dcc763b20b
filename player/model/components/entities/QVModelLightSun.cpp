#include "model/components/entities/QVModelLightSun.h"

QVModelLightSun::QVModelLightSun(const std::string& name) : QVModelIdentity(name) {
    renameInheritedAttribute(*this, "Color", "Light Color", true);
}

QVModelLightSun::QVModelLightSun(const QVModelLightSun& source) : QVModelIdentity(source) {}
