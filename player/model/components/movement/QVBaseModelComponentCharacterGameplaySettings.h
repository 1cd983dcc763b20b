#pragma once

#include <string>

#include "model/resources/QVModelComponent.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelComponentCharacterGameplaySettings : public QVModelComponent {
public:
    explicit QVBaseModelComponentCharacterGameplaySettings(const std::string& name);
    QVBaseModelComponentCharacterGameplaySettings(const QVBaseModelComponentCharacterGameplaySettings& source);
};
