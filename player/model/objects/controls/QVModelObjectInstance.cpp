/*
 * Both constructors only forward. The reference and the forwarding queries live in the generated
 * half.
 */
#include "model/objects/controls/QVModelObjectInstance.h"

QVModelObjectInstance::QVModelObjectInstance(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectInstance::QVModelObjectInstance(const QVModelObjectInstance& source) : QVModelIdentity(source) {}
