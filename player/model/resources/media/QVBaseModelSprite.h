#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelSprite : public QVModel {
public:
    explicit QVBaseModelSprite(const std::string& name);
    QVBaseModelSprite(const QVBaseModelSprite& source);
};
