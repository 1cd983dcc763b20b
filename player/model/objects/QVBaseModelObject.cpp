#include "model/objects/QVBaseModelObject.h"

QVBaseModelObject::QVBaseModelObject(const std::string& name) : QVModelCompound(name) {}

QVBaseModelObject::QVBaseModelObject(const QVBaseModelObject& source) : QVModelCompound(source) {}
