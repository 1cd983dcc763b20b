/*
 * Converts a float colour to bytes channel by channel, alpha included, through
 * Color4F::channelToByte.
 */
#include "engine/math/Color4B.h"

#include "engine/math/Color4F.h"

namespace engine {

Color4B::Color4B(const Color4F& color)
    : r(Color4F::channelToByte(color.r)), g(Color4F::channelToByte(color.g)),
      b(Color4F::channelToByte(color.b)), a(Color4F::channelToByte(color.a)) {}

}  // namespace engine
