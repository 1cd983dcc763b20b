/*
 * Both constructors forward to the identity base; emitter tracking lives in the particles base.
 */
#include "model/objects/gameplay/QVModelObjectParticles.h"

QVModelObjectParticles::QVModelObjectParticles(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectParticles::QVModelObjectParticles(const QVModelObjectParticles& source) : QVModelIdentity(source) {}
