#include "model/components/entities/QVModelEntityPointLight.h"

#include "model/attributes/QVAttributeFloat.h"

const QVAttributeSpec QVModelEntityPointLight::kAttributes[] = {
    {"Range", &QVModelEntityPointLight::range_, 10.0, QVSpecRange::atLeast(0.0)},
};

QVModelEntityPointLight::QVModelEntityPointLight(const std::string& name) : QVModelIdentity(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelEntityPointLight::QVModelEntityPointLight(const QVModelEntityPointLight& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}

float QVModelEntityPointLight::range() const { return range_->value(); }
