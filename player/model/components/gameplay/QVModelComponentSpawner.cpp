#include "model/components/gameplay/QVModelComponentSpawner.h"

QVModelComponentSpawner::QVModelComponentSpawner(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentSpawner::QVModelComponentSpawner(const QVModelComponentSpawner& source) : QVModelIdentity(source) {}
