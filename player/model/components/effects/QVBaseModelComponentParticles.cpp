#include "model/components/effects/QVBaseModelComponentParticles.h"

QVBaseModelComponentParticles::QVBaseModelComponentParticles(const std::string& name) : QVModelIdentity(name) {}

QVBaseModelComponentParticles::QVBaseModelComponentParticles(const QVBaseModelComponentParticles& source) : QVModelIdentity(source) {}
