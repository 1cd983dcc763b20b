#include "model/components/movement/QVModelComponentCharacterIcon.h"

QVModelComponentCharacterIcon::QVModelComponentCharacterIcon(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentCharacterIcon::QVModelComponentCharacterIcon(const QVModelComponentCharacterIcon& source) : QVModelIdentity(source) {}
