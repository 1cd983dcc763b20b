#include "model/components/input/QVModelComponentKeyMove.h"

QVModelComponentKeyMove::QVModelComponentKeyMove(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentKeyMove::QVModelComponentKeyMove(const QVModelComponentKeyMove& source) : QVModelIdentity(source) {}
