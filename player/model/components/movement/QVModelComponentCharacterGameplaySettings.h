/*
 * Pairs the base character gameplay settings component with a class name and the default name
 * Character Gameplay Settings through QVModelIdentity. It declares no attributes or getters of its
 * own.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/movement/QVBaseModelComponentCharacterGameplaySettings.h"

class QVModelComponentCharacterGameplaySettings : public QVModelIdentity<QVModelComponentCharacterGameplaySettings, QVBaseModelComponentCharacterGameplaySettings> {
public:
    static constexpr const char* kClassName = "QVModelComponentCharacterGameplaySettings";
    static constexpr const char* kDefaultName = "Character Gameplay Settings";

    explicit QVModelComponentCharacterGameplaySettings(const std::string& name);
    QVModelComponentCharacterGameplaySettings(const QVModelComponentCharacterGameplaySettings& source);
};
