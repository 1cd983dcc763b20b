#include "model/resources/media/QVBaseModelSkeleton.h"

QVBaseModelSkeleton::QVBaseModelSkeleton(const std::string& name) : QVModel(name) {}

QVBaseModelSkeleton::QVBaseModelSkeleton(const QVBaseModelSkeleton& source) : QVModel(source) {}
