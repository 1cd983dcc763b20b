#pragma once

#include <string>

#include "model/objects/QVModelObjectAsset.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectLogic : public QVModelObjectAsset {
public:
    explicit QVBaseModelObjectLogic(const std::string& name);
    QVBaseModelObjectLogic(const QVBaseModelObjectLogic& source);
};
