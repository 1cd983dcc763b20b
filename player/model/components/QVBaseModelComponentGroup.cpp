#include "model/components/QVBaseModelComponentGroup.h"

QVBaseModelComponentGroup::QVBaseModelComponentGroup(const std::string& name) : QVModelComponent(name) {}

QVBaseModelComponentGroup::QVBaseModelComponentGroup(const QVBaseModelComponentGroup& source) : QVModelComponent(source) {}
