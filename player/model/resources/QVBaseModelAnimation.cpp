#include "model/resources/QVBaseModelAnimation.h"

QVBaseModelAnimation::QVBaseModelAnimation(const std::string& name) : QVModel(name) {}

QVBaseModelAnimation::QVBaseModelAnimation(const QVBaseModelAnimation& source) : QVModel(source) {}
