/*
 * Holds the simple post-effect settings as four attributes made from one row table and read
 * through member pointers that the constructors set.
 */
#include "model/components/effects/QVModelComponentSimpleEffects.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"

// No row gives a default or a range, so each value starts at its attribute type's own default.
const QVAttributeRow QVModelComponentSimpleEffects::kAttributes[] = {
    {"Kernel Effect", &QVModelComponentSimpleEffects::kernelEffect_},
    {"Kernel Offset", &QVModelComponentSimpleEffects::kernelOffset_},
    {"Grayscale", &QVModelComponentSimpleEffects::grayscale_},
    {"Pixelate Amount", &QVModelComponentSimpleEffects::pixelateAmount_},
};

QVModelComponentSimpleEffects::QVModelComponentSimpleEffects(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentSimpleEffects::QVModelComponentSimpleEffects(const QVModelComponentSimpleEffects& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Returns a reference into the attribute's stored choice, which stays valid only as long as the
// attribute does.
const std::string& QVModelComponentSimpleEffects::kernelEffect() const { return kernelEffect_->value(); }
float QVModelComponentSimpleEffects::kernelOffset() const { return kernelOffset_->value(); }
bool QVModelComponentSimpleEffects::grayscale() const { return grayscale_->value(); }
engine::Vec2 QVModelComponentSimpleEffects::pixelateAmount() const { return pixelateAmount_->value(); }
