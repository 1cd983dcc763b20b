#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"

#include "base/QVNumericConversion.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeGradient.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeSprite.h"

using Self = QVModelObjectParticlesEmitter;

namespace {
constexpr QVVariance kSpread = QVVariance::Yes;
}

const QVAttributeRow Self::kAttributes[] = {
    {"Texture", &Self::texture_},
    {"Total Particles", &Self::totalParticles_, 150.0},
    {"Emission Rate", &Self::emissionRate_},
    {"Blend Additive", &Self::blendAdditive_},
    {"Start Size", &Self::startSize_, 50.0, {}, kSpread},
    {"End Size", &Self::endSize_, 50.0, {}, kSpread},
    {"Start Spin", &Self::startSpin_, {}, {}, kSpread},
    {"End Spin", &Self::endSpin_, {}, {}, kSpread},
    {"Gravity", &Self::gravity_},
    {"Radial Acceleration", &Self::radialAcceleration_, {}, {}, kSpread},
    {"Speed", &Self::speed_, 60.0, {}, kSpread},
    {"Angle", &Self::angle_, 90.0, {}, kSpread},
    {"Life", &Self::life_, 3.0, {}, kSpread},
    {"Color", &Self::color_},
    {"Color Variation", &Self::colorVariation_},
    {"Position Type", &Self::positionType_},
};

Self::QVModelObjectParticlesEmitter(const std::string& name) : QVModelIdentity(name) {
    // The emitter's own placement is randomised as well.
    if (QVBaseAttribute* position = attribute("Position")) position->setHasVariance(1);
    QVAttributeRow::createAll(*this, kAttributes);
    applyDefaults();
}

Self::QVModelObjectParticlesEmitter(const Self& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

void Self::applyDefaults() {
    // A texture is drawn whole for each particle, never from an atlas frame.
    texture_->setExcludedFromAtlasState(true);
    // As many particles leave per second as keep the pool full over one life, in whole numbers.
    const auto total = static_cast<unsigned>(totalParticles_->value());
    const auto life = static_cast<unsigned>(life_->value());
    emissionRate_->setValue(static_cast<float>(life ? total / life : 0u), true);
    speed_->setVariableValue(20.0f, true);
    angle_->setVariableValue(10.0f, true);
    life_->setVariableValue(0.25f, true);
    color_->setStop(0.0f, engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f), true);
    color_->setStop(1.0f, engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f), true);
    colorVariation_->setStop(0.0f, engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f), true);
    colorVariation_->setStop(1.0f, engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f), true);
}

int Self::getTotalParticles() const { return saturatingCast<int>(totalParticles_->value()); }
float Self::getAngle() const { return angle_->value(); }
float Self::getAngleVariation() const { return angle_->variableValue(); }
float Self::getSpeed() const { return speed_->value(); }
float Self::getSpeedVariation() const { return speed_->variableValue(); }
float Self::getLife() const { return life_->value(); }
float Self::getLifeVariation() const { return life_->variableValue(); }
float Self::getStartSizeVariation() const { return startSize_->variableValue(); }
float Self::getEndSizeVariation() const { return endSize_->variableValue(); }
float Self::getStartSpinVariation() const { return startSpin_->variableValue(); }
float Self::getEndSpinVariation() const { return endSpin_->variableValue(); }
float Self::getRadialAccelerationVariation() const { return radialAcceleration_->variableValue(); }

int Self::getPositionType() const {
    const std::string& type = positionType_->value();
    if (type == "kCCPositionTypeRelative") return 1;
    if (type == "kCCPositionTypeGrouped") return 2;
    return 0;
}

engine::Color4F Self::getColorAt(float position) const { return color_->colourAt(position); }
engine::Color4F Self::getColorVariationAt(float position) const { return colorVariation_->colourAt(position); }
