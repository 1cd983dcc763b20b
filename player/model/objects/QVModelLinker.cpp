#include "model/objects/QVModelLinker.h"

QVModelLinker::QVModelLinker(const std::string& name) : QVModelIdentity(name) {}

QVModelLinker::QVModelLinker(const QVModelLinker& source) : QVModelIdentity(source) {}
