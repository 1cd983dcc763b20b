#pragma once

#include <string>

#include "model/resources/QVModelObjectButton.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectLockButton : public QVModelObjectButton {
public:
    explicit QVBaseModelObjectLockButton(const std::string& name);
    QVBaseModelObjectLockButton(const QVBaseModelObjectLockButton& source);
};
