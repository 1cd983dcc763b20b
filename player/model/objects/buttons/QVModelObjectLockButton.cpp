/*
 * Both constructors only forward to the identity base, and the lock button adds no state of its
 * own here.
 */
#include "model/objects/buttons/QVModelObjectLockButton.h"

QVModelObjectLockButton::QVModelObjectLockButton(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectLockButton::QVModelObjectLockButton(const QVModelObjectLockButton& source) : QVModelIdentity(source) {}
