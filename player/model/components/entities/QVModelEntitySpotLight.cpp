#include "model/components/entities/QVModelEntitySpotLight.h"

#include "model/attributes/QVAttributeFloat.h"

const QVAttributeSpec QVModelEntitySpotLight::kAttributes[] = {
    {"Range", &QVModelEntitySpotLight::range_, 50.0, QVSpecRange::atLeast(0.0)},
    {"Cut Off Angle", &QVModelEntitySpotLight::cutOffAngle_, 45.0, {0.0, 180.0}},
};

QVModelEntitySpotLight::QVModelEntitySpotLight(const std::string& name) : QVModelIdentity(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelEntitySpotLight::QVModelEntitySpotLight(const QVModelEntitySpotLight& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}

float QVModelEntitySpotLight::range() const { return range_->value(); }
float QVModelEntitySpotLight::cutOffAngle() const { return cutOffAngle_->value(); }
