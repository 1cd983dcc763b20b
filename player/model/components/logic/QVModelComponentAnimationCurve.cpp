#include "model/components/logic/QVModelComponentAnimationCurve.h"

QVModelComponentAnimationCurve::QVModelComponentAnimationCurve(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentAnimationCurve::QVModelComponentAnimationCurve(const QVModelComponentAnimationCurve& source) : QVModelIdentity(source) {}
