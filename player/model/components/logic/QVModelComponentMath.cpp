#include "model/components/logic/QVModelComponentMath.h"

QVModelComponentMath::QVModelComponentMath(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentMath::QVModelComponentMath(const QVModelComponentMath& source) : QVModelIdentity(source) {}
