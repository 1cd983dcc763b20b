#pragma once

#include <string>

#include "model/objects/QVModelObject.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectGroup : public QVModelObject {
public:
    explicit QVBaseModelObjectGroup(const std::string& name);
    QVBaseModelObjectGroup(const QVBaseModelObjectGroup& source);
};
