/*
 * Point light model adding one attribute, Range, to the light base; its row starts it at 10 with a
 * floor of 0 and no ceiling, and range() reads it back.
 */
#include "model/components/entities/QVModelEntityPointLight.h"

#include "model/attributes/QVAttributeFloat.h"

const QVAttributeRow QVModelEntityPointLight::kAttributes[] = {
    {"Range", &QVModelEntityPointLight::range_, 10.0, QVRowRange::atLeast(0.0)},
};

QVModelEntityPointLight::QVModelEntityPointLight(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelEntityPointLight::QVModelEntityPointLight(const QVModelEntityPointLight& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float QVModelEntityPointLight::range() const { return range_->value(); }
