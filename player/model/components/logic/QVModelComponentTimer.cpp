#include "model/components/logic/QVModelComponentTimer.h"

QVModelComponentTimer::QVModelComponentTimer(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentTimer::QVModelComponentTimer(const QVModelComponentTimer& source) : QVModelIdentity(source) {}
