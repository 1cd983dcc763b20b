#include "model/components/movement/QVModelComponentForcedMovement.h"

QVModelComponentForcedMovement::QVModelComponentForcedMovement(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentForcedMovement::QVModelComponentForcedMovement(const QVModelComponentForcedMovement& source) : QVModelIdentity(source) {}
