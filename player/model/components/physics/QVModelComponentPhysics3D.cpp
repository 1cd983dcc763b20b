#include "model/components/physics/QVModelComponentPhysics3D.h"

QVModelComponentPhysics3D::QVModelComponentPhysics3D(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentPhysics3D::QVModelComponentPhysics3D(const QVModelComponentPhysics3D& source) : QVModelIdentity(source) {}
