/*
 * Concrete character selector. QVModelIdentity ties the class name and an empty default name to
 * QVBaseModelObjectCharacterSelector, whose attributes it uses unchanged.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/controls/QVBaseModelObjectCharacterSelector.h"

class QVModelObjectCharacterSelector : public QVModelIdentity<QVModelObjectCharacterSelector, QVBaseModelObjectCharacterSelector> {
public:
    static constexpr const char* kClassName = "QVModelObjectCharacterSelector";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectCharacterSelector(const std::string& name);
    QVModelObjectCharacterSelector(const QVModelObjectCharacterSelector& source);
};
