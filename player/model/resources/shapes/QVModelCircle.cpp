#include "model/resources/shapes/QVModelCircle.h"

QVModelCircle::QVModelCircle(const std::string& name) : QVModelIdentity(name) {}

QVModelCircle::QVModelCircle(const QVModelCircle& source) : QVModelIdentity(source) {}
