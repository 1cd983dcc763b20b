#include "model/objects/QVModelObject.h"

QVModelObject::QVModelObject(const std::string& name) : QVModelIdentity(name) {}

QVModelObject::QVModelObject(const QVModelObject& source) : QVModelIdentity(source) {}
