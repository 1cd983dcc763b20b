#include "model/components/entities/QVModelLevelBorder.h"

QVModelLevelBorder::QVModelLevelBorder(const std::string& name) : QVModelIdentity(name) {}

QVModelLevelBorder::QVModelLevelBorder(const QVModelLevelBorder& source) : QVModelIdentity(source) {}
