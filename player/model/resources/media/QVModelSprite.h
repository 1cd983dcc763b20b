/*
 * Declares the sprite model. QVModelIdentity pairs QVBaseModelSprite with the class name
 * "QVModelSprite" and an empty default name.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/media/QVBaseModelSprite.h"

class QVModelSprite : public QVModelIdentity<QVModelSprite, QVBaseModelSprite> {
public:
    static constexpr const char* kClassName = "QVModelSprite";
    static constexpr const char* kDefaultName = "";

    explicit QVModelSprite(const std::string& name);
    QVModelSprite(const QVModelSprite& source);
};
