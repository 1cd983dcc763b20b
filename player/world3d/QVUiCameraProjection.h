#pragma once

#include "engine/math/Size.h"

namespace engine {
class Camera;
}

// The projection of a UI screen's camera: an orthographic box that keeps the
// game's design area centred in a window of another size.
class QVUiCameraProjection {
public:
    // The general settings' "Design Size"; the window's size when the game has
    // no general settings. Reads the model registry: not while models load.
    static engine::Size gameDesignSize();

    // Left -mx, right window width - mx, bottom -my, top window height - my,
    // near -1000 and far 1000, with (mx, my) = (window - design) / 2.
    static void apply(engine::Camera& camera, const engine::Size& window, const engine::Size& design);
};
