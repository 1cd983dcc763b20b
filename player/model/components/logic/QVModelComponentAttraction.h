/*
 * Declares the attraction component with an enable switch, two float settings and a target held as
 * the untyped QVAttribute base. Only magnitude and speed have getters.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttribute;
class QVAttributeBool;
class QVAttributeFloat;

// Pulls the owner towards a target received on a port.
class QVModelComponentAttraction : public QVModelIdentity<QVModelComponentAttraction, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentAttraction";
    static constexpr const char* kDefaultName = "Attraction";

    explicit QVModelComponentAttraction(const std::string& name);
    QVModelComponentAttraction(const QVModelComponentAttraction& source);

    float magnitude() const;
    float speed() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* enabled_ = nullptr;
    QVAttributeFloat* magnitude_ = nullptr;
    QVAttributeFloat* speed_ = nullptr;
    // Declared only as the QVAttribute base, so the header names no value type for the target.
    QVAttribute* target_ = nullptr;
};
