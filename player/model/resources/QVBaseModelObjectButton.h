#pragma once

#include <string>

#include "model/objects/QVModelObjectImage.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectButton : public QVModelObjectImage {
public:
    explicit QVBaseModelObjectButton(const std::string& name);
    QVBaseModelObjectButton(const QVBaseModelObjectButton& source);
};
