#include "model/objects/controls/QVBaseModelObjectInstance.h"

QVBaseModelObjectInstance::QVBaseModelObjectInstance(const std::string& name) : QVModelObject(name) {}

QVBaseModelObjectInstance::QVBaseModelObjectInstance(const QVBaseModelObjectInstance& source) : QVModelObject(source) {}
