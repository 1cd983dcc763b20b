#pragma once

namespace engine {

// How the design resolution maps onto the window's frame.
enum class ResolutionPolicy {
    EXACT_FIT,     // stretched to fill, each axis scaled on its own
    NO_BORDER,     // uniform scale that fills the frame, edges cut off
    SHOW_ALL,      // uniform scale that shows everything, borders left
    FIXED_HEIGHT,  // the design height fills the frame; the width follows
    FIXED_WIDTH,   // the design width fills the frame; the height follows
    UNKNOWN,
};

}  // namespace engine
