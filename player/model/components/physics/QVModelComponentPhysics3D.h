#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/physics/QVModelComponentShape.h"

class QVModelComponentPhysics3D : public QVModelIdentity<QVModelComponentPhysics3D, QVModelComponentShape> {
public:
    static constexpr const char* kClassName = "QVModelComponentPhysics3D";
    static constexpr const char* kDefaultName = "Physics";

    explicit QVModelComponentPhysics3D(const std::string& name);
    QVModelComponentPhysics3D(const QVModelComponentPhysics3D& source);
};
