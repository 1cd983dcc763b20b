#pragma once

#include <string>

#include "model/objects/QVModelObjectAsset.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectPath : public QVModelObjectAsset {
public:
    explicit QVBaseModelObjectPath(const std::string& name);
    QVBaseModelObjectPath(const QVBaseModelObjectPath& source);
};
