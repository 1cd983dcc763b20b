/*
 * Builds byte colours from the wider types: alpha is dropped, and float channels go through
 * Color4F::channelToByte.
 */
#include "engine/math/Color3B.h"

#include "engine/math/Color4B.h"
#include "engine/math/Color4F.h"

namespace engine {

Color3B::Color3B(const Color4B& color) : r(color.r), g(color.g), b(color.b) {}

Color3B::Color3B(const Color4F& color)
    : r(Color4F::channelToByte(color.r)), g(Color4F::channelToByte(color.g)),
      b(Color4F::channelToByte(color.b)) {}

}  // namespace engine
