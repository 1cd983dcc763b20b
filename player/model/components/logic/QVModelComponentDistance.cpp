#include "model/components/logic/QVModelComponentDistance.h"

QVModelComponentDistance::QVModelComponentDistance(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentDistance::QVModelComponentDistance(const QVModelComponentDistance& source) : QVModelIdentity(source) {}
