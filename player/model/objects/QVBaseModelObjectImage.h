#pragma once

#include <string>

#include "model/objects/QVModelObject.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectImage : public QVModelObject {
public:
    explicit QVBaseModelObjectImage(const std::string& name);
    QVBaseModelObjectImage(const QVBaseModelObjectImage& source);
};
