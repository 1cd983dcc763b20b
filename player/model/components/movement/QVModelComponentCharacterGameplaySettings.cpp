/*
 * Both constructors only forward to QVModelIdentity; all attributes and getters come from
 * QVBaseModelComponentCharacterGameplaySettings.
 */
#include "model/components/movement/QVModelComponentCharacterGameplaySettings.h"


QVModelComponentCharacterGameplaySettings::QVModelComponentCharacterGameplaySettings(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentCharacterGameplaySettings::QVModelComponentCharacterGameplaySettings(const QVModelComponentCharacterGameplaySettings& source) : QVModelIdentity(source) {}
