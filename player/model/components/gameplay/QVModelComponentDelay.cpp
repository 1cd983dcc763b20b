#include "model/components/gameplay/QVModelComponentDelay.h"

QVModelComponentDelay::QVModelComponentDelay(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentDelay::QVModelComponentDelay(const QVModelComponentDelay& source) : QVModelIdentity(source) {}
