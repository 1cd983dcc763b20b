/*
 * Declares the particle component created by name. Over its base it adds only its own class name
 * and default name, so all data and behaviour come from the base.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/effects/QVBaseModelComponentParticles.h"

class QVModelComponentParticles : public QVModelIdentity<QVModelComponentParticles, QVBaseModelComponentParticles> {
public:
    static constexpr const char* kClassName = "QVModelComponentParticles";
    static constexpr const char* kDefaultName = "Particles";

    explicit QVModelComponentParticles(const std::string& name);
    QVModelComponentParticles(const QVModelComponentParticles& source);
};
