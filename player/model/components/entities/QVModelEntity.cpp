#include "model/components/entities/QVModelEntity.h"

QVModelEntity::QVModelEntity(const std::string& name) : QVModelIdentity(name) {}

QVModelEntity::QVModelEntity(const QVModelEntity& source) : QVModelIdentity(source) {}
