#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentAnimationCurve : public QVModelIdentity<QVModelComponentAnimationCurve, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentAnimationCurve";
    static constexpr const char* kDefaultName = "Animation Curve";

    explicit QVModelComponentAnimationCurve(const std::string& name);
    QVModelComponentAnimationCurve(const QVModelComponentAnimationCurve& source);
};
