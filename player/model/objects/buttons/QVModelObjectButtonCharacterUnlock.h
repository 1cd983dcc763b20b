/*
 * The concrete character-unlock button is the identity wrapper over the generated base. It adds
 * the class name and the default name "Single Unlock", and all attributes and getters come from
 * the base.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/buttons/QVBaseModelObjectButtonCharacterUnlock.h"

class QVModelObjectButtonCharacterUnlock : public QVModelIdentity<QVModelObjectButtonCharacterUnlock, QVBaseModelObjectButtonCharacterUnlock> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonCharacterUnlock";
    static constexpr const char* kDefaultName = "Single Unlock";

    explicit QVModelObjectButtonCharacterUnlock(const std::string& name);
    QVModelObjectButtonCharacterUnlock(const QVModelObjectButtonCharacterUnlock& source);
};
