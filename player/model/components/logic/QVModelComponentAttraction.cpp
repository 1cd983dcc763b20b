#include "model/components/logic/QVModelComponentAttraction.h"

QVModelComponentAttraction::QVModelComponentAttraction(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentAttraction::QVModelComponentAttraction(const QVModelComponentAttraction& source) : QVModelIdentity(source) {}
