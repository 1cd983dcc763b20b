#include "model/components/animation/QVModelComponentAnimation3D.h"

QVModelComponentAnimation3D::QVModelComponentAnimation3D(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentAnimation3D::QVModelComponentAnimation3D(const QVModelComponentAnimation3D& source) : QVModelIdentity(source) {}
