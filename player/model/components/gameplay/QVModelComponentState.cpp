#include "model/components/gameplay/QVModelComponentState.h"

QVModelComponentState::QVModelComponentState(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentState::QVModelComponentState(const QVModelComponentState& source) : QVModelIdentity(source) {}
