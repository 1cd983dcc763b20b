#pragma once

#include <string>

#include "model/objects/QVModelObject.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectUnlocker : public QVModelObject {
public:
    explicit QVBaseModelObjectUnlocker(const std::string& name);
    QVBaseModelObjectUnlocker(const QVBaseModelObjectUnlocker& source);
};
