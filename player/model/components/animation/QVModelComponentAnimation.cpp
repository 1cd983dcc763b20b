#include "model/components/animation/QVModelComponentAnimation.h"

QVModelComponentAnimation::QVModelComponentAnimation(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentAnimation::QVModelComponentAnimation(const QVModelComponentAnimation& source) : QVModelIdentity(source) {}
