/*
 * Both constructors only forward. The unlock actions live in the generated half.
 */
#include "model/objects/controls/QVModelObjectUnlocker.h"

QVModelObjectUnlocker::QVModelObjectUnlocker(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectUnlocker::QVModelObjectUnlocker(const QVModelObjectUnlocker& source) : QVModelIdentity(source) {}
