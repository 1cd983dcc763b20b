#include "model/components/entities/QVModelLevelPath.h"

QVModelLevelPath::QVModelLevelPath(const std::string& name) : QVModelIdentity(name) {}

QVModelLevelPath::QVModelLevelPath(const QVModelLevelPath& source) : QVModelIdentity(source) {}
