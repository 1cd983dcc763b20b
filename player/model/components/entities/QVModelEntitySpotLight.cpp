/*
 * Spot light model adding two rows to the light base. Range starts at 50 with a floor of 0 and no
 * ceiling, and Cut Off Angle starts at 45 and stays within 0 to 180. Both constructors go through
 * the same table.
 */
#include "model/components/entities/QVModelEntitySpotLight.h"

#include "model/attributes/QVAttributeFloat.h"

const QVAttributeRow QVModelEntitySpotLight::kAttributes[] = {
    {"Range", &QVModelEntitySpotLight::range_, 50.0, QVRowRange::atLeast(0.0)},
    {"Cut Off Angle", &QVModelEntitySpotLight::cutOffAngle_, 45.0, {0.0, 180.0}},
};

QVModelEntitySpotLight::QVModelEntitySpotLight(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelEntitySpotLight::QVModelEntitySpotLight(const QVModelEntitySpotLight& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float QVModelEntitySpotLight::range() const { return range_->value(); }
float QVModelEntitySpotLight::cutOffAngle() const { return cutOffAngle_->value(); }
