#pragma once

#include <string>

#include "model/objects/QVModelObject.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectInstance : public QVModelObject {
public:
    explicit QVBaseModelObjectInstance(const std::string& name);
    QVBaseModelObjectInstance(const QVBaseModelObjectInstance& source);
};
