#include "model/components/physics/QVModelComponentMove3D.h"

QVModelComponentMove3D::QVModelComponentMove3D(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentMove3D::QVModelComponentMove3D(const QVModelComponentMove3D& source) : QVModelIdentity(source) {}
