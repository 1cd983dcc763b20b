/*
 * Both constructors only forward to the base, which supplies every attribute and the script.
 */
#include "model/components/effects/QVModelComponentParticles.h"

QVModelComponentParticles::QVModelComponentParticles(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentParticles::QVModelComponentParticles(const QVModelComponentParticles& source) : QVModelIdentity(source) {}
