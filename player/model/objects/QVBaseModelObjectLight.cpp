#include "model/objects/QVBaseModelObjectLight.h"

QVBaseModelObjectLight::QVBaseModelObjectLight(const std::string& name) : QVModelObjectAsset(name) {}

QVBaseModelObjectLight::QVBaseModelObjectLight(const QVBaseModelObjectLight& source) : QVModelObjectAsset(source) {}
