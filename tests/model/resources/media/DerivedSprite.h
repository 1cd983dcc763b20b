#pragma once

#include "model/QVTypeId.h"
#include "model/resources/media/QVModelSprite.h"

// A class derived from the sprite model, which sprite lists must not take.
class DerivedSprite : public QVModelSprite {
public:
    using QVModelSprite::QVModelSprite;
    QVTypeId typeId() const override { return qvTypeIdOf<DerivedSprite>(); }
};
