#include "model/objects/controls/QVBaseModelObjectGroup.h"

QVBaseModelObjectGroup::QVBaseModelObjectGroup(const std::string& name) : QVModelObject(name) {}

QVBaseModelObjectGroup::QVBaseModelObjectGroup(const QVBaseModelObjectGroup& source) : QVModelObject(source) {}
