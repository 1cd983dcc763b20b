/*
 * Declares the forced-movement component over QVModelComponent through QVModelIdentity. Three
 * float getters each read one QVAttributeFloat pointer field, which the constructors tie to the
 * static kAttributes table.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeFloat;

// The forced-movement force of a 2D scene: minimum, maximum and increase.
class QVModelComponentForcedMovement : public QVModelIdentity<QVModelComponentForcedMovement, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentForcedMovement";
    static constexpr const char* kDefaultName = "Forced Movement";

    explicit QVModelComponentForcedMovement(const std::string& name);
    QVModelComponentForcedMovement(const QVModelComponentForcedMovement& source);

    float forceMin() const;
    float forceMax() const;
    float forceIncrease() const;

private:
    static const QVAttributeRow kAttributes[];

    // Renaming this field means updating its kAttributes row and forceMin together.
    QVAttributeFloat* froceMin_ = nullptr;
    QVAttributeFloat* forceMax_ = nullptr;
    QVAttributeFloat* forceIncrease_ = nullptr;
};
