#include "model/components/input/QVModelComponentMouseMove.h"

QVModelComponentMouseMove::QVModelComponentMouseMove(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentMouseMove::QVModelComponentMouseMove(const QVModelComponentMouseMove& source) : QVModelIdentity(source) {}
