#include "model/components/logic/QVModelComponentConverter.h"

QVModelComponentConverter::QVModelComponentConverter(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentConverter::QVModelComponentConverter(const QVModelComponentConverter& source) : QVModelIdentity(source) {}
