#pragma once

#include <string>

#include "model/objects/QVModelObjectAsset.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectParticles : public QVModelObjectAsset {
public:
    explicit QVBaseModelObjectParticles(const std::string& name);
    QVBaseModelObjectParticles(const QVBaseModelObjectParticles& source);
};
