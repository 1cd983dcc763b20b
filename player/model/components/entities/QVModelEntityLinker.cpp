#include "model/components/entities/QVModelEntityLinker.h"

QVModelEntityLinker::QVModelEntityLinker(const std::string& name) : QVModelIdentity(name) {}

QVModelEntityLinker::QVModelEntityLinker(const QVModelEntityLinker& source) : QVModelIdentity(source) {}
