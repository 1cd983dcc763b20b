#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

// A reference to the sprite container an image shows, passing on its excluded-from-atlas state.
class QVAttributeSprite : public QVAttributeClass<QVAttributeSprite, QVBaseAttributeSprite<QVModelSpriteContainer>, "QVAttributeSprite"> { using QVAttributeClass::QVAttributeClass; };
