#include "model/objects/gameplay/QVBaseModelObjectParticles.h"

QVBaseModelObjectParticles::QVBaseModelObjectParticles(const std::string& name) : QVModelObjectAsset(name) {}

QVBaseModelObjectParticles::QVBaseModelObjectParticles(const QVBaseModelObjectParticles& source) : QVModelObjectAsset(source) {}
