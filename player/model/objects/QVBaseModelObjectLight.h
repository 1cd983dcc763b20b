#pragma once

#include <string>

#include "model/objects/QVModelObjectAsset.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectLight : public QVModelObjectAsset {
public:
    explicit QVBaseModelObjectLight(const std::string& name);
    QVBaseModelObjectLight(const QVBaseModelObjectLight& source);
};
