#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelObjectParticlesEmitter : public QVModelIdentity<QVModelObjectParticlesEmitter, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectParticlesEmitter";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectParticlesEmitter(const std::string& name);
    QVModelObjectParticlesEmitter(const QVModelObjectParticlesEmitter& source);
};
