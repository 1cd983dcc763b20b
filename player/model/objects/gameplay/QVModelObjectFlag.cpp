#include "model/objects/gameplay/QVModelObjectFlag.h"

QVModelObjectFlag::QVModelObjectFlag(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectFlag::QVModelObjectFlag(const QVModelObjectFlag& source) : QVModelIdentity(source) {}
