#pragma once

#include <string>

#include "model/resources/QVModelCompound.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObject : public QVModelCompound {
public:
    explicit QVBaseModelObject(const std::string& name);
    QVBaseModelObject(const QVBaseModelObject& source);
};
