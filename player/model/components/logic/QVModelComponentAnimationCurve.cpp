/*
 * Defines the animation curve's attributes and the two settings read back from them. "Out" and
 * "3D" are float and vector output ports, "Output" is an untyped output attribute, and "Play" is
 * an input port. "Duration" and "Looped" are plain settings, and duration() turns the stored frame
 * count into seconds.
 */
#include "model/components/logic/QVModelComponentAnimationCurve.h"

#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeVector3D.h"

const QVAttributeRow QVModelComponentAnimationCurve::kAttributes[] = {
    {"Out", &QVModelComponentAnimationCurve::out_, QVPort::Output},
    {"3D", &QVModelComponentAnimationCurve::out3D_, QVPort::Output},
    {"Duration", &QVModelComponentAnimationCurve::duration_, 100},
    {"Play", &QVModelComponentAnimationCurve::play_, QVPort::Input},
    {"Looped", &QVModelComponentAnimationCurve::looped_},
    {"Output", &QVModelComponentAnimationCurve::output_, QVPort::Output},
};

QVModelComponentAnimationCurve::QVModelComponentAnimationCurve(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentAnimationCurve::QVModelComponentAnimationCurve(const QVModelComponentAnimationCurve& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

bool QVModelComponentAnimationCurve::looped() const { return looped_->value(); }
// The product is computed in double before narrowing to float, so the default 100 frames gives
// about 3.333 seconds and 45 frames gives 1.5.
float QVModelComponentAnimationCurve::duration() const { return static_cast<float>(duration_->value() * (1.0 / 30.0)); }
