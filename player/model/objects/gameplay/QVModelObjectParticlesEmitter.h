/*
 * Declares the particle emitter model: its class name with an empty default name, and a content
 * size of 30 by 30 that does not vary. It also declares getters that turn attributes into plain
 * numbers and colours, and pointer accessors for all sixteen attributes. The pointers start null
 * and are filled when a constructor runs the attribute table.
 */
#pragma once

#include <string>

#include "engine/math/Size.h"

#include "engine/math/Color4F.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeGradient;
class QVAttributePoint;
class QVAttributeSprite;
class QVAttributeStringList;

// The settings of one engine particle system: texture, count and rate, sizes, spins,
// gravity, radial acceleration, speed, angle, life, colours and position type. Many come
// as a value and a variable value, the spread randomised around it.
class QVModelObjectParticlesEmitter : public QVModelIdentity<QVModelObjectParticlesEmitter, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectParticlesEmitter";
    // Empty, while every other object in these files has a non-empty default name.
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectParticlesEmitter(const std::string& name);
    QVModelObjectParticlesEmitter(const QVModelObjectParticlesEmitter& source);

    // Half the 60 by 60 content size of the particles object that holds emitters as children.
    engine::Size getContentSizeAt(float) const override { return engine::Size(30.0f, 30.0f); }

    // Converted from a float attribute; the clamping conversion is in the source file.
    int getTotalParticles() const;
    float getAngle() const;
    float getAngleVariation() const;
    float getSpeed() const;
    float getSpeedVariation() const;
    float getLife() const;
    float getLifeVariation() const;
    // For the sizes, spins and radial acceleration only the spread has a getter; their base values
    // are read through the attribute accessors.
    float getStartSizeVariation() const;
    float getEndSizeVariation() const;
    float getStartSpinVariation() const;
    float getEndSpinVariation() const;
    float getRadialAccelerationVariation() const;
    // 1 for "kCCPositionTypeRelative", 2 for "kCCPositionTypeGrouped", else 0.
    int getPositionType() const;
    // The colour of the stop at exactly that position; opaque black without one.
    engine::Color4F getColorAt(float position) const;
    // Same lookup as getColorAt, on the variation gradient.
    engine::Color4F getColorVariationAt(float position) const;

    // These return raw pointers that stay null until a constructor has run the attribute table.
    QVAttributeSprite* texture() const { return texture_; }
    QVAttributeFloat* totalParticles() const { return totalParticles_; }
    QVAttributeFloat* emissionRate() const { return emissionRate_; }
    QVAttributeBool* blendAdditive() const { return blendAdditive_; }
    QVAttributeFloat* startSize() const { return startSize_; }
    QVAttributeFloat* endSize() const { return endSize_; }
    QVAttributeFloat* startSpin() const { return startSpin_; }
    QVAttributeFloat* endSpin() const { return endSpin_; }
    QVAttributePoint* gravity() const { return gravity_; }
    QVAttributeFloat* radialAcceleration() const { return radialAcceleration_; }
    QVAttributeFloat* speed() const { return speed_; }
    QVAttributeFloat* angle() const { return angle_; }
    QVAttributeFloat* life() const { return life_; }
    QVAttributeGradient* color() const { return color_; }
    QVAttributeGradient* colorVariation() const { return colorVariation_; }
    QVAttributeStringList* positionType() const { return positionType_; }

private:
    static const QVAttributeRow kAttributes[];

    // Called only from the name constructor, after the attributes exist.
    void applyDefaults();

    QVAttributeSprite* texture_ = nullptr;
    QVAttributeFloat* totalParticles_ = nullptr;
    // Its starting value is worked out in applyDefaults from the total and the life, not given in
    // the table.
    QVAttributeFloat* emissionRate_ = nullptr;
    QVAttributeBool* blendAdditive_ = nullptr;
    QVAttributeFloat* startSize_ = nullptr;
    QVAttributeFloat* endSize_ = nullptr;
    QVAttributeFloat* startSpin_ = nullptr;
    QVAttributeFloat* endSpin_ = nullptr;
    QVAttributePoint* gravity_ = nullptr;
    QVAttributeFloat* radialAcceleration_ = nullptr;
    QVAttributeFloat* speed_ = nullptr;
    QVAttributeFloat* angle_ = nullptr;
    QVAttributeFloat* life_ = nullptr;
    QVAttributeGradient* color_ = nullptr;
    QVAttributeGradient* colorVariation_ = nullptr;
    QVAttributeStringList* positionType_ = nullptr;
};
