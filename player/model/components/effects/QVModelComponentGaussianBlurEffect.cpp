/*
 * Holds the blur settings as four attributes created from one row table. Each is read through a
 * member pointer that the constructors set, with createAll for a new component and bindAll for a
 * copy.
 */
#include "model/components/effects/QVModelComponentGaussianBlurEffect.h"

#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeUInt.h"

// Both counts default to 5 and both offsets to (1, 1); no row gives a range.
const QVAttributeRow QVModelComponentGaussianBlurEffect::kAttributes[] = {
    {"Passets Count", &QVModelComponentGaussianBlurEffect::passetsCount_, 5},
    {"Blur Size", &QVModelComponentGaussianBlurEffect::blurSize_, 5},
    {"Horizontal Offset", &QVModelComponentGaussianBlurEffect::horizontalOffset_, engine::Vec2(1.0f, 1.0f)},
    {"Vertical Offset", &QVModelComponentGaussianBlurEffect::verticalOffset_, engine::Vec2(1.0f, 1.0f)},
};

QVModelComponentGaussianBlurEffect::QVModelComponentGaussianBlurEffect(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentGaussianBlurEffect::QVModelComponentGaussianBlurEffect(const QVModelComponentGaussianBlurEffect& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Each accessor dereferences a member that createAll or bindAll must have set in the constructor.
std::uint32_t QVModelComponentGaussianBlurEffect::passetsCount() const { return passetsCount_->value(); }
std::uint32_t QVModelComponentGaussianBlurEffect::blurSize() const { return blurSize_->value(); }
engine::Vec2 QVModelComponentGaussianBlurEffect::horizontalOffset() const { return horizontalOffset_->value(); }
engine::Vec2 QVModelComponentGaussianBlurEffect::verticalOffset() const { return verticalOffset_->value(); }
