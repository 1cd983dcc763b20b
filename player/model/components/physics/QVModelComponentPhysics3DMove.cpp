#include "model/components/physics/QVModelComponentPhysics3DMove.h"

QVModelComponentPhysics3DMove::QVModelComponentPhysics3DMove(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentPhysics3DMove::QVModelComponentPhysics3DMove(const QVModelComponentPhysics3DMove& source) : QVModelIdentity(source) {}
