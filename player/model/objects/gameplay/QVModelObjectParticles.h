/*
 * The concrete particles object. The particles base supplies emitter tracking and the square
 * collision shape; this class adds only its class name and the default name Particle.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/gameplay/QVBaseModelObjectParticles.h"

class QVModelObjectParticles : public QVModelIdentity<QVModelObjectParticles, QVBaseModelObjectParticles> {
public:
    static constexpr const char* kClassName = "QVModelObjectParticles";
    static constexpr const char* kDefaultName = "Particle";

    explicit QVModelObjectParticles(const std::string& name);
    QVModelObjectParticles(const QVModelObjectParticles& source);
};
