/*
 * Both keyframe animation constructors only pass their argument on to QVModelIdentity.
 */
#include "model/resources/media/QVModelKeyframeAnimation.h"

QVModelKeyframeAnimation::QVModelKeyframeAnimation(const std::string& name) : QVModelIdentity(name) {}

QVModelKeyframeAnimation::QVModelKeyframeAnimation(const QVModelKeyframeAnimation& source) : QVModelIdentity(source) {}
