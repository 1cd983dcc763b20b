#include "model/objects/controls/QVBaseModelObjectUnlocker.h"

QVBaseModelObjectUnlocker::QVBaseModelObjectUnlocker(const std::string& name) : QVModelObject(name) {}

QVBaseModelObjectUnlocker::QVBaseModelObjectUnlocker(const QVBaseModelObjectUnlocker& source) : QVModelObject(source) {}
