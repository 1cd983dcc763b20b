/*
 * Both constructors only pass the name or the source on to QVModelIdentity.
 */
#include "model/resources/QVModelAnimation.h"

QVModelAnimation::QVModelAnimation(const std::string& name) : QVModelIdentity(name) {}

QVModelAnimation::QVModelAnimation(const QVModelAnimation& source) : QVModelIdentity(source) {}
