#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"

QVModelObjectParticlesEmitter::QVModelObjectParticlesEmitter(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectParticlesEmitter::QVModelObjectParticlesEmitter(const QVModelObjectParticlesEmitter& source) : QVModelIdentity(source) {}
