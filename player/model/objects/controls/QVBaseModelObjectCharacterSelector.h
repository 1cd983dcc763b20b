#pragma once

#include <string>

#include "model/objects/QVModelObject.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectCharacterSelector : public QVModelObject {
public:
    explicit QVBaseModelObjectCharacterSelector(const std::string& name);
    QVBaseModelObjectCharacterSelector(const QVBaseModelObjectCharacterSelector& source);
};
