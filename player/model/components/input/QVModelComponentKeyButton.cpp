#include "model/components/input/QVModelComponentKeyButton.h"

QVModelComponentKeyButton::QVModelComponentKeyButton(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentKeyButton::QVModelComponentKeyButton(const QVModelComponentKeyButton& source) : QVModelIdentity(source) {}
