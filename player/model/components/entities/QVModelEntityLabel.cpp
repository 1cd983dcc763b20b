#include "model/components/entities/QVModelEntityLabel.h"

QVModelEntityLabel::QVModelEntityLabel(const std::string& name) : QVModelIdentity(name) {}

QVModelEntityLabel::QVModelEntityLabel(const QVModelEntityLabel& source) : QVModelIdentity(source) {}
