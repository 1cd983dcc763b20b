#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentGaussianBlurEffect : public QVModelIdentity<QVModelComponentGaussianBlurEffect, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentGaussianBlurEffect";
    static constexpr const char* kDefaultName = "Gaussian Blur";

    explicit QVModelComponentGaussianBlurEffect(const std::string& name);
    QVModelComponentGaussianBlurEffect(const QVModelComponentGaussianBlurEffect& source);
};
