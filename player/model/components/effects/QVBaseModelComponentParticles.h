#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVBaseModelComponentParticles : public QVModelIdentity<QVBaseModelComponentParticles, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVBaseModelComponentParticles";

    explicit QVBaseModelComponentParticles(const std::string& name);
    QVBaseModelComponentParticles(const QVBaseModelComponentParticles& source);
};
