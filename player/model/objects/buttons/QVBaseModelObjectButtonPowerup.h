/*
 * Declares the generated power-up button base. It holds eleven attribute pointers: the renamed
 * selection, three rows inserted at named anchors and seven appended rows. Each value has its own
 * getter, and the selection attribute itself is also exposed.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/resources/QVModelObjectButton.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributePoint;
class QVAttributeStringList;

// Generated half: a button that uses a power-up. Its "Action" is read and written as
// "Powerup Selection", the power-up asset's id as decimal text.
class QVBaseModelObjectButtonPowerup : public QVModelObjectButton {
public:
    explicit QVBaseModelObjectButtonPowerup(const std::string& name);
    QVBaseModelObjectButtonPowerup(const QVBaseModelObjectButtonPowerup& source);

    std::uint32_t getPowerupId() const;
    bool getForceActionOnPress() const;
    bool getUnlimitedUse() const;
    bool getRefillAtStart() const;
    // True only for the "kAboveCharacter" layering choice.
    bool isLayeringAboveCharacter() const;
    engine::Vec2 getLabelOffset() const;
    float getLabelScale() const;
    float getLabelVerticalSpacing() const;
    float getMaxRefill() const;
    float getRefillTimeout() const;
    float getVisibilityThreshold() const;

    // Exposes the selection attribute itself; it may be null, which getPowerupId allows for.
    QVAttributeStringList* powerupSelection() const { return powerupSelection_; }

private:
    static const QVInsertedAttributeRow kInsertedAttributes[];
    static const QVAttributeRow kAttributes[];

    // This pointer is not filled from a row table; both constructors look it up under the renamed
    // "Action" name.
    QVAttributeStringList* powerupSelection_ = nullptr;
    QVAttributeBool* forceActionOnPress_ = nullptr;
    QVAttributeStringList* layering_ = nullptr;
    QVAttributeFloat* visibilityThreshold_ = nullptr;
    QVAttributePoint* labelOffset_ = nullptr;
    QVAttributeFloat* labelScale_ = nullptr;
    QVAttributeFloat* labelVerticalSpacing_ = nullptr;
    QVAttributeBool* unlimitedUse_ = nullptr;
    QVAttributeFloat* maxRefill_ = nullptr;
    QVAttributeFloat* refillTimeout_ = nullptr;
    QVAttributeBool* refillAtStart_ = nullptr;
};
