/*
 * Sun light model with three rows of its own: ambient colour starting black with alpha 255, shadow
 * distance 2500, and shadow intensity 0.65 within 0 to 3. It also renames the light base's colour.
 */
#include "model/components/entities/QVModelLightSun.h"

#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"

namespace {
const char* const kLightColorName = "Light Color";
}  // namespace

const QVAttributeRow QVModelLightSun::kAttributes[] = {
    {"Ambient Color", &QVModelLightSun::ambientColor_, engine::Color4F(0.0f, 0.0f, 0.0f, 255.0f)},
    {"Shadow Distance", &QVModelLightSun::shadowDistance_, 2500.0},
    {"Shadow Intensity", &QVModelLightSun::shadowIntensity_, 0.65, {0.0, 3.0}},
};

QVModelLightSun::QVModelLightSun(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    // Runs after createAll, on the attribute the light base has already made.
    renameInheritedAttribute(*this, "Color", kLightColorName, true);
}

QVModelLightSun::QVModelLightSun(const QVModelLightSun& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
    // No rename runs here, so the colour is bound by its new name.
    bindColor(kLightColorName);
}

const engine::Color4F& QVModelLightSun::ambientColor() const { return ambientColor_->value(); }
float QVModelLightSun::shadowDistance() const { return shadowDistance_->value(); }
float QVModelLightSun::shadowIntensity() const { return shadowIntensity_->value(); }
