#pragma once

namespace engine {

// The delta time QV_FIXED_FRAME_TIME gives every frame of a headless run: a
// positive, finite number of seconds, else 0 (real frame times). Such a run
// repeats frame for frame, so the player then also waits for its loading at
// the loading screen's first update instead of handing over whenever the
// loading ends.
float fixedFrameTimeSetting();

}  // namespace engine
