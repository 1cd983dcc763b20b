#pragma once

#include <string>

#include "engine/math/Color4B.h"
#include "engine/math/Size.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// A new (autoreleased) sprite of the given size showing one solid colour.
engine::Sprite* createSolidColorSprite(const engine::Size& size, const engine::Color4B& colour);

// The opaque white 2 x 2 texture that stands in for a missing one, kept in the
// texture cache under "Kestrova Dummy Texture" and built only once.
engine::Texture2D* createDummyTexture();

// Whether the driver can take soft (percentage-closer) shadow filtering; asked
// once. Only one old laptop chip is known not to.
bool gpuAllowsPcfShadows();
// The rule itself, on the driver's vendor and renderer strings.
bool gpuAllowsPcfShadows(const std::string& vendor, const std::string& renderer);
