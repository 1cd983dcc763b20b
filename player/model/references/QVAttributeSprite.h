#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

// A reference to a sprite container of exactly that class.
class QVAttributeSprite
    : public QVAttributeClass<QVAttributeSprite, QVBaseAttributeSprite<QVModelSpriteContainer>, "QVAttributeSprite"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
