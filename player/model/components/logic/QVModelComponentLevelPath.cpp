#include "model/components/logic/QVModelComponentLevelPath.h"

QVModelComponentLevelPath::QVModelComponentLevelPath(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentLevelPath::QVModelComponentLevelPath(const QVModelComponentLevelPath& source) : QVModelIdentity(source) {}
