#include "model/components/input/QVModelComponentLabel.h"

QVModelComponentLabel::QVModelComponentLabel(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentLabel::QVModelComponentLabel(const QVModelComponentLabel& source) : QVModelIdentity(source) {}
