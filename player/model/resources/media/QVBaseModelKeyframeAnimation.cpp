#include "model/resources/media/QVBaseModelKeyframeAnimation.h"

QVBaseModelKeyframeAnimation::QVBaseModelKeyframeAnimation(const std::string& name) : QVModel(name) {}

QVBaseModelKeyframeAnimation::QVBaseModelKeyframeAnimation(const QVBaseModelKeyframeAnimation& source) : QVModel(source) {}
