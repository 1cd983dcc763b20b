#include "model/components/movement/QVBaseModelComponentCharacterGameplaySettings.h"

QVBaseModelComponentCharacterGameplaySettings::QVBaseModelComponentCharacterGameplaySettings(const std::string& name) : QVModelComponent(name) {}

QVBaseModelComponentCharacterGameplaySettings::QVBaseModelComponentCharacterGameplaySettings(const QVBaseModelComponentCharacterGameplaySettings& source) : QVModelComponent(source) {}
