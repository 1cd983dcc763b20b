/*
 * Defines the sixteen attributes of a particle emitter, eight of them marked as varying, and fills
 * in starting values for a new emitter. The name constructor turns on variance for the inherited
 * Position attribute, creates the table, then applies defaults that read the created values. A
 * copy only binds the table. The getters read values or variable values, convert the total to an
 * int and map the position-type text to a number.
 */
#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"

#include "base/QVNumericConversion.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeGradient.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeSprite.h"

namespace {
// Passed as the fifth field of every row whose attribute carries a variable value: the sizes,
// spins, radial acceleration, speed, angle and life.
constexpr QVVariance kSpread = QVVariance::Yes;
}

const QVAttributeRow QVModelObjectParticlesEmitter::kAttributes[] = {
    {"Texture", &QVModelObjectParticlesEmitter::texture_},
    {"Total Particles", &QVModelObjectParticlesEmitter::totalParticles_, 150.0},
    {"Emission Rate", &QVModelObjectParticlesEmitter::emissionRate_},
    {"Blend Additive", &QVModelObjectParticlesEmitter::blendAdditive_},
    {"Start Size", &QVModelObjectParticlesEmitter::startSize_, 50.0, {}, kSpread},
    {"End Size", &QVModelObjectParticlesEmitter::endSize_, 50.0, {}, kSpread},
    {"Start Spin", &QVModelObjectParticlesEmitter::startSpin_, {}, {}, kSpread},
    {"End Spin", &QVModelObjectParticlesEmitter::endSpin_, {}, {}, kSpread},
    {"Gravity", &QVModelObjectParticlesEmitter::gravity_},
    {"Radial Acceleration", &QVModelObjectParticlesEmitter::radialAcceleration_, {}, {}, kSpread},
    {"Speed", &QVModelObjectParticlesEmitter::speed_, 60.0, {}, kSpread},
    {"Angle", &QVModelObjectParticlesEmitter::angle_, 90.0, {}, kSpread},
    {"Life", &QVModelObjectParticlesEmitter::life_, 3.0, {}, kSpread},
    {"Color", &QVModelObjectParticlesEmitter::color_},
    {"Color Variation", &QVModelObjectParticlesEmitter::colorVariation_},
    {"Position Type", &QVModelObjectParticlesEmitter::positionType_},
};

QVModelObjectParticlesEmitter::QVModelObjectParticlesEmitter(const std::string& name) : QVModelIdentity(name) {
    // The emitter's own placement is randomised as well.
    if (QVBaseAttribute* position = attribute("Position")) position->setHasVariance(1);
    // Must run before applyDefaults, which dereferences the attribute pointers this fills; before
    // it they are all null.
    QVAttributeRow::createAll(*this, kAttributes);
    // Only the name constructor calls this; the copy constructor does not.
    applyDefaults();
}

QVModelObjectParticlesEmitter::QVModelObjectParticlesEmitter(const QVModelObjectParticlesEmitter& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

void QVModelObjectParticlesEmitter::applyDefaults() {
    // A texture is drawn whole for each particle, never from an atlas frame.
    texture_->setExcludedFromAtlasState(true);
    // As many particles leave per second as keep the pool full over one life, in whole numbers.
    const auto total = static_cast<unsigned>(totalParticles_->value());
    // With the table's 150 total and life 3 the rate is 150 / 3 = 50. A life of 2.5 truncates to
    // 2, giving 75, and a life below 1 truncates to 0, which takes the zero branch and gives rate
    // 0.
    const auto life = static_cast<unsigned>(life_->value());
    emissionRate_->setValue(static_cast<float>(life ? total / life : 0u), true);
    // Spreads of 20, 10 and 0.25 around the table's speed 60, angle 90 and life 3. The life spread
    // is set after the rate, which reads only the life value.
    speed_->setVariableValue(20.0f, true);
    angle_->setVariableValue(10.0f, true);
    life_->setVariableValue(0.25f, true);
    // Stops at 0 and 1: opaque white to opaque black.
    color_->setStop(0.0f, engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f), true);
    color_->setStop(1.0f, engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f), true);
    // Both variation stops are zero in every channel.
    colorVariation_->setStop(0.0f, engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f), true);
    colorVariation_->setStop(1.0f, engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f), true);
}

// Goes through saturatingCast, unlike the plain unsigned casts in applyDefaults.
int QVModelObjectParticlesEmitter::getTotalParticles() const { return saturatingCast<int>(totalParticles_->value()); }
float QVModelObjectParticlesEmitter::getAngle() const { return angle_->value(); }
// Each Variation getter reads the spread, not the base value.
float QVModelObjectParticlesEmitter::getAngleVariation() const { return angle_->variableValue(); }
float QVModelObjectParticlesEmitter::getSpeed() const { return speed_->value(); }
float QVModelObjectParticlesEmitter::getSpeedVariation() const { return speed_->variableValue(); }
float QVModelObjectParticlesEmitter::getLife() const { return life_->value(); }
float QVModelObjectParticlesEmitter::getLifeVariation() const { return life_->variableValue(); }
float QVModelObjectParticlesEmitter::getStartSizeVariation() const { return startSize_->variableValue(); }
float QVModelObjectParticlesEmitter::getEndSizeVariation() const { return endSize_->variableValue(); }
float QVModelObjectParticlesEmitter::getStartSpinVariation() const { return startSpin_->variableValue(); }
float QVModelObjectParticlesEmitter::getEndSpinVariation() const { return endSpin_->variableValue(); }
float QVModelObjectParticlesEmitter::getRadialAccelerationVariation() const { return radialAcceleration_->variableValue(); }

int QVModelObjectParticlesEmitter::getPositionType() const {
    const std::string& type = positionType_->value();
    // Exact, case-sensitive match. Any other text, empty included, falls through to 0.
    if (type == "kCCPositionTypeRelative") return 1;
    if (type == "kCCPositionTypeGrouped") return 2;
    return 0;
}

engine::Color4F QVModelObjectParticlesEmitter::getColorAt(float position) const { return color_->colourAt(position); }
engine::Color4F QVModelObjectParticlesEmitter::getColorVariationAt(float position) const { return colorVariation_->colourAt(position); }
