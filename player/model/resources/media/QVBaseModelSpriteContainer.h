#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelSpriteContainer : public QVModel {
public:
    explicit QVBaseModelSpriteContainer(const std::string& name);
    QVBaseModelSpriteContainer(const QVBaseModelSpriteContainer& source);
};
