/*
 * Both constructors forward the name or the copied source unchanged to the identity base.
 */
#include "model/objects/QVModelObjectLight.h"

QVModelObjectLight::QVModelObjectLight(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectLight::QVModelObjectLight(const QVModelObjectLight& source) : QVModelIdentity(source) {}
