#pragma once

#include <string>

#include "model/resources/QVModelObjectButton.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectButtonCharacterUnlock : public QVModelObjectButton {
public:
    explicit QVBaseModelObjectButtonCharacterUnlock(const std::string& name);
    QVBaseModelObjectButtonCharacterUnlock(const QVBaseModelObjectButtonCharacterUnlock& source);
};
