#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelAtlas : public QVModel {
public:
    explicit QVBaseModelAtlas(const std::string& name);
    QVBaseModelAtlas(const QVBaseModelAtlas& source);
};
