#include "model/components/input/QVModelComponentMouseButton.h"

QVModelComponentMouseButton::QVModelComponentMouseButton(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentMouseButton::QVModelComponentMouseButton(const QVModelComponentMouseButton& source) : QVModelIdentity(source) {}
