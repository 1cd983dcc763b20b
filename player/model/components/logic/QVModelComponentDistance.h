/*
 * Declares the distance component with a boolean reached flag and a float target, both pointers
 * null by default until the constructors hand kAttributes to QVAttributeRow. Only the target has a
 * getter.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeFloat;

// Signals when a target distance has been reached.
class QVModelComponentDistance : public QVModelIdentity<QVModelComponentDistance, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentDistance";
    static constexpr const char* kDefaultName = "Distance";

    explicit QVModelComponentDistance(const std::string& name);
    QVModelComponentDistance(const QVModelComponentDistance& source);

    float target() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* reached_ = nullptr;
    QVAttributeFloat* target_ = nullptr;
};
