#include "model/components/events/QVModelComponentLinker.h"

QVModelComponentLinker::QVModelComponentLinker(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentLinker::QVModelComponentLinker(const QVModelComponentLinker& source) : QVModelIdentity(source) {}
