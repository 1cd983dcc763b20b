#include "model/objects/buttons/QVBaseModelObjectLockButton.h"

QVBaseModelObjectLockButton::QVBaseModelObjectLockButton(const std::string& name) : QVModelObjectButton(name) {}

QVBaseModelObjectLockButton::QVBaseModelObjectLockButton(const QVBaseModelObjectLockButton& source) : QVModelObjectButton(source) {}
