/*
 * Both constructors only pass their argument on to QVModelIdentity.
 */
#include "model/resources/media/QVModelSkeleton.h"

QVModelSkeleton::QVModelSkeleton(const std::string& name) : QVModelIdentity(name) {}

QVModelSkeleton::QVModelSkeleton(const QVModelSkeleton& source) : QVModelIdentity(source) {}
