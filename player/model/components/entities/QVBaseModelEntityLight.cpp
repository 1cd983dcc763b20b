#include "model/components/entities/QVBaseModelEntityLight.h"

QVBaseModelEntityLight::QVBaseModelEntityLight(const std::string& name) : QVModelIdentity(name) {}

QVBaseModelEntityLight::QVBaseModelEntityLight(const QVBaseModelEntityLight& source) : QVModelIdentity(source) {}
