/*
 * Holds the colour and intensity shared by light entities as attributes made from one row table.
 */
#include "model/components/entities/QVBaseModelEntityLight.h"

#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"

// Colour defaults to 255 in all four components; intensity defaults to 1 and ranges from 0 to
// 1000.
const QVAttributeRow QVBaseModelEntityLight::kAttributes[] = {
    {"Color", &QVBaseModelEntityLight::color_, engine::Color4F(255.0f, 255.0f, 255.0f, 255.0f)},
    {"Intensity", &QVBaseModelEntityLight::intensity_, 1.0f, {0.0, 1000.0}},
};

QVBaseModelEntityLight::QVBaseModelEntityLight(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelEntityLight::QVBaseModelEntityLight(const QVBaseModelEntityLight& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const engine::Color4F& QVBaseModelEntityLight::color() const { return color_->value(); }
float QVBaseModelEntityLight::intensity() const { return intensity_->value(); }

// Replaces the pointer that bindAll set with the colour attribute found under the given name, so
// color() reads that attribute from then on.
void QVBaseModelEntityLight::bindColor(const std::string& name) { color_ = attributeAs<QVAttributeColor>(name); }
