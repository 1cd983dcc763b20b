/*
 * Declares the sprite container model. QVModelIdentity pairs QVBaseModelSpriteContainer with the
 * class name "QVModelSpriteContainer" and an empty default name. Both constructors are defined out
 * of line.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/media/QVBaseModelSpriteContainer.h"

class QVModelSpriteContainer : public QVModelIdentity<QVModelSpriteContainer, QVBaseModelSpriteContainer> {
public:
    static constexpr const char* kClassName = "QVModelSpriteContainer";
    static constexpr const char* kDefaultName = "";

    explicit QVModelSpriteContainer(const std::string& name);
    QVModelSpriteContainer(const QVModelSpriteContainer& source);
};
