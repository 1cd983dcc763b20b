/*
 * Concrete unlocker with the default name "Unlock". QVModelIdentity layers it over
 * QVBaseModelObjectUnlocker, and it adds no members.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/controls/QVBaseModelObjectUnlocker.h"

class QVModelObjectUnlocker : public QVModelIdentity<QVModelObjectUnlocker, QVBaseModelObjectUnlocker> {
public:
    static constexpr const char* kClassName = "QVModelObjectUnlocker";
    static constexpr const char* kDefaultName = "Unlock";

    explicit QVModelObjectUnlocker(const std::string& name);
    QVModelObjectUnlocker(const QVModelObjectUnlocker& source);
};
