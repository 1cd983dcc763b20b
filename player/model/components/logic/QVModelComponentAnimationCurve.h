#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttribute;
class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeInt;
class QVAttributeVector3D;

// Plays the curves kept by "Out" and "3D" over a duration and sends their values.
class QVModelComponentAnimationCurve : public QVModelIdentity<QVModelComponentAnimationCurve, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentAnimationCurve";
    static constexpr const char* kDefaultName = "Animation Curve";

    explicit QVModelComponentAnimationCurve(const std::string& name);
    QVModelComponentAnimationCurve(const QVModelComponentAnimationCurve& source);

    // "Duration" frames of 1/30 s, in seconds.
    float duration() const;
    bool looped() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* out_ = nullptr;
    QVAttributeVector3D* out3D_ = nullptr;
    QVAttributeInt* duration_ = nullptr;
    QVAttributeBool* play_ = nullptr;
    QVAttributeBool* looped_ = nullptr;
    QVAttribute* output_ = nullptr;
};
