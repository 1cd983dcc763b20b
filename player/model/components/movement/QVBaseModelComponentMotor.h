#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeFloat;
class QVAttributePoint;
class QVAttributeStringList;

// A motor applied to a 2D game object, started by a button or a collision.
class QVBaseModelComponentMotor : public QVModelComponent {
public:
    explicit QVBaseModelComponentMotor(const std::string& name);
    QVBaseModelComponentMotor(const QVBaseModelComponentMotor& source);

    engine::Vec2 linearVelocity() const;
    float angularVelocity() const;
    const std::string& event() const;
    // The "Affected asset" text read as a decimal number; 0 when it is none.
    int affectedAsset() const;
    engine::Vec2 linearMultiplier() const;
    float angularMultiplier() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributePoint* linearVelocity_ = nullptr;
    QVAttributeFloat* angularVelocity_ = nullptr;
    QVAttributeStringList* event_ = nullptr;
    QVAttributePoint* linearMultiplier_ = nullptr;
    QVAttributeFloat* angularMultiplier_ = nullptr;
    QVAttributeStringList* affectedAsset_ = nullptr;
};
