#include "model/components/physics/QVModelComponentShape.h"

QVModelComponentShape::QVModelComponentShape(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentShape::QVModelComponentShape(const QVModelComponentShape& source) : QVModelIdentity(source) {}
