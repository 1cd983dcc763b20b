#include "model/components/entities/QVModelEntitySpotLight.h"

QVModelEntitySpotLight::QVModelEntitySpotLight(const std::string& name) : QVModelIdentity(name) {}

QVModelEntitySpotLight::QVModelEntitySpotLight(const QVModelEntitySpotLight& source) : QVModelIdentity(source) {}
