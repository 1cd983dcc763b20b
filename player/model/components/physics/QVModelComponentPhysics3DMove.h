/*
 * Declares the component that carries linear and angular velocities, a duration and a direction
 * flag for the owner's physics body, each held by an attribute bound from one row table.
 */
#pragma once

#include <string>

#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeVector3D;

// Linear and angular velocities given to the owner's physics body.
class QVModelComponentPhysics3DMove : public QVModelIdentity<QVModelComponentPhysics3DMove, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentPhysics3DMove";
    // Shares its default name with the 3D move component.
    static constexpr const char* kDefaultName = "Move";

    explicit QVModelComponentPhysics3DMove(const std::string& name);
    QVModelComponentPhysics3DMove(const QVModelComponentPhysics3DMove& source);

    engine::Vec3 linearVelocity() const;
    engine::Vec3 angularVelocity() const;
    float duration() const;
    bool affectedDirection() const;

private:
    static const QVAttributeRow kAttributes[];

    // enabled_ is an input port with no getter; every pointer is null until a constructor binds
    // it.
    QVAttributeBool* enabled_ = nullptr;
    QVAttributeBool* affectedDirection_ = nullptr;
    QVAttributeVector3D* linearVelocity_ = nullptr;
    QVAttributeVector3D* angularVelocity_ = nullptr;
    QVAttributeFloat* duration_ = nullptr;
};
