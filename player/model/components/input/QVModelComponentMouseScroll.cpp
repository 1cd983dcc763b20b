#include "model/components/input/QVModelComponentMouseScroll.h"

QVModelComponentMouseScroll::QVModelComponentMouseScroll(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentMouseScroll::QVModelComponentMouseScroll(const QVModelComponentMouseScroll& source) : QVModelIdentity(source) {}
