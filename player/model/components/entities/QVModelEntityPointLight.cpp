#include "model/components/entities/QVModelEntityPointLight.h"

QVModelEntityPointLight::QVModelEntityPointLight(const std::string& name) : QVModelIdentity(name) {}

QVModelEntityPointLight::QVModelEntityPointLight(const QVModelEntityPointLight& source) : QVModelIdentity(source) {}
