#include "model/components/animation/QVModelComponentKeyframeAnimation.h"

QVModelComponentKeyframeAnimation::QVModelComponentKeyframeAnimation(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentKeyframeAnimation::QVModelComponentKeyframeAnimation(const QVModelComponentKeyframeAnimation& source) : QVModelIdentity(source) {}
