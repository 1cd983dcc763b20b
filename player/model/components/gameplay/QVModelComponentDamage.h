#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeFloat;

// Damage values of a 2D asset.
class QVModelComponentDamage : public QVModelIdentity<QVModelComponentDamage, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentDamage";
    static constexpr const char* kDefaultName = "Damage";

    explicit QVModelComponentDamage(const std::string& name);
    QVModelComponentDamage(const QVModelComponentDamage& source);

    // "Damage" truncated toward zero.
    int damage() const;
    float damageDelay() const;
    // Clamped into the attribute's bounds; the owner hears only of a real change.
    void setDamage(int damage);
    void setDamageDelay(float delay);

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* damage_ = nullptr;
    QVAttributeFloat* damageDelay_ = nullptr;
};
