#include "model/objects/QVModelObjectMirror.h"

QVModelObjectMirror::QVModelObjectMirror(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectMirror::QVModelObjectMirror(const QVModelObjectMirror& source) : QVModelIdentity(source) {}
