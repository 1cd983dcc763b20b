#include "model/components/entities/QVModelEntityGround.h"

QVModelEntityGround::QVModelEntityGround(const std::string& name) : QVModelIdentity(name) {}

QVModelEntityGround::QVModelEntityGround(const QVModelEntityGround& source) : QVModelIdentity(source) {}
