#include "model/components/gameplay/QVModelComponentRemove.h"

QVModelComponentRemove::QVModelComponentRemove(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentRemove::QVModelComponentRemove(const QVModelComponentRemove& source) : QVModelIdentity(source) {}
