#include "model/components/effects/QVModelComponentGaussianBlurEffect.h"

QVModelComponentGaussianBlurEffect::QVModelComponentGaussianBlurEffect(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentGaussianBlurEffect::QVModelComponentGaussianBlurEffect(const QVModelComponentGaussianBlurEffect& source) : QVModelIdentity(source) {}
