#pragma once

#include <string>

// Full screen or a window, for the process entry and the services' broadcast.
class QVWindowMode {
public:
    // Full screen covers the window's monitor. A window is half the monitor's
    // width by half its height (the two swapped for a portrait game); the
    // design resolution is then set again for the game's orientation with the
    // view's policy. Without force nothing happens when the mode asked for is
    // the one last applied.
    static void applyFullscreen(bool fullscreen, bool force);
    // The mode last applied (false before the first).
    static bool isFullscreen();

    // The services' listener: "QV_Fullscreen" switches, "true" to full screen
    // and any other value to a window; other keys are not for it.
    static void fullscreenListener(const std::string& key, const std::string& value);
};
