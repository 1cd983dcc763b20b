/*
 * Declares the move component: four attribute pointers bound from a static row table, of which
 * only the force and the direction flag have getters.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeVector3D;

// Moves and turns the owner by a force, driven by position and rotation inputs.
class QVModelComponentMove3D : public QVModelIdentity<QVModelComponentMove3D, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentMove3D";
    static constexpr const char* kDefaultName = "Move";

    explicit QVModelComponentMove3D(const std::string& name);
    QVModelComponentMove3D(const QVModelComponentMove3D& source);

    float force() const;
    bool affectedDirection() const;

private:
    static const QVAttributeRow kAttributes[];

    // position_ and rotation_ are input ports read by no getter here; every pointer stays null
    // until a constructor binds it.
    QVAttributeFloat* force_ = nullptr;
    QVAttributeVector3D* position_ = nullptr;
    QVAttributeVector3D* rotation_ = nullptr;
    QVAttributeBool* affectedDirection_ = nullptr;
};
