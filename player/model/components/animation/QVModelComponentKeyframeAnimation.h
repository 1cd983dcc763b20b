#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentKeyframeAnimation : public QVModelIdentity<QVModelComponentKeyframeAnimation, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentKeyframeAnimation";
    static constexpr const char* kDefaultName = "Keyframe Animation";

    explicit QVModelComponentKeyframeAnimation(const std::string& name);
    QVModelComponentKeyframeAnimation(const QVModelComponentKeyframeAnimation& source);
};
