#pragma once

#include <SDL_events.h>

#include "engine/platform/KeyCode.h"

namespace engine {

// The game controllers attached to the machine, as a source of the engine's
// controller key codes: the D-pad gives up, down, left and right, the face
// buttons A, B, X and Y their codes, and Back the back code. Other buttons and
// the sticks give nothing. Controllers are opened when they are attached
// (those attached at start-up are announced as attached too) and closed when
// they go.
class GameControllers {
public:
    // Starts SDL's game-controller system; false (logged) when it cannot start.
    static bool start();
    // Opens or closes a controller on its attach or detach event; other events are ignored.
    static void handleDeviceEvent(const SDL_Event& event);
    // The key code of an SDL game-controller button, None for a button without one.
    static KeyCode keyCodeForButton(int button);
    static int openCount();
};

}  // namespace engine
