/*
 * Lock button kind. QVModelIdentity layers the class name and the default name "Lock Button" over
 * QVBaseModelObjectLockButton, and the constructors only forward, so the class adds no members.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/buttons/QVBaseModelObjectLockButton.h"

class QVModelObjectLockButton : public QVModelIdentity<QVModelObjectLockButton, QVBaseModelObjectLockButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectLockButton";
    static constexpr const char* kDefaultName = "Lock Button";

    explicit QVModelObjectLockButton(const std::string& name);
    QVModelObjectLockButton(const QVModelObjectLockButton& source);
};
