#include "model/objects/gameplay/QVModelObjectTeleport.h"

QVModelObjectTeleport::QVModelObjectTeleport(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectTeleport::QVModelObjectTeleport(const QVModelObjectTeleport& source) : QVModelIdentity(source) {}
