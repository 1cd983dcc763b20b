#pragma once

#include <string>

#include "model/objects/QVModelObject.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectLabel : public QVModelObject {
public:
    explicit QVBaseModelObjectLabel(const std::string& name);
    QVBaseModelObjectLabel(const QVBaseModelObjectLabel& source);
};
