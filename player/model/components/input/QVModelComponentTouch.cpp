#include "model/components/input/QVModelComponentTouch.h"

QVModelComponentTouch::QVModelComponentTouch(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentTouch::QVModelComponentTouch(const QVModelComponentTouch& source) : QVModelIdentity(source) {}
