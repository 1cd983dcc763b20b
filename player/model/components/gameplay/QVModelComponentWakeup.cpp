#include "model/components/gameplay/QVModelComponentWakeup.h"

QVModelComponentWakeup::QVModelComponentWakeup(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentWakeup::QVModelComponentWakeup(const QVModelComponentWakeup& source) : QVModelIdentity(source) {}
