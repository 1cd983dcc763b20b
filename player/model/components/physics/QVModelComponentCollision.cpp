#include "model/components/physics/QVModelComponentCollision.h"

QVModelComponentCollision::QVModelComponentCollision(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentCollision::QVModelComponentCollision(const QVModelComponentCollision& source) : QVModelIdentity(source) {}
