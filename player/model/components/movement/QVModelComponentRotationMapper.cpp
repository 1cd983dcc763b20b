#include "model/components/movement/QVModelComponentRotationMapper.h"

QVModelComponentRotationMapper::QVModelComponentRotationMapper(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentRotationMapper::QVModelComponentRotationMapper(const QVModelComponentRotationMapper& source) : QVModelIdentity(source) {}
