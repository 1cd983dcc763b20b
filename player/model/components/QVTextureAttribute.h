#pragma once

#include "model/references/QVAttributeSprite.h"

// The textures of 3D models, trails, grounds and level paths are drawn from their own
// images, never from an atlas: the attribute keeps its image out of the atlases and clears
// its second flag.
inline void keepOutOfAtlas(QVAttributeSprite& texture) {
    texture.setExcludedFromAtlasState(true);
    texture.setFlag(false);
}
