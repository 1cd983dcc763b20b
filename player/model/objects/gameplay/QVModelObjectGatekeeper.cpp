#include "model/objects/gameplay/QVModelObjectGatekeeper.h"

QVModelObjectGatekeeper::QVModelObjectGatekeeper(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectGatekeeper::QVModelObjectGatekeeper(const QVModelObjectGatekeeper& source) : QVModelIdentity(source) {}
