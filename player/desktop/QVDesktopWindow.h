#pragma once

#include <SDL_rect.h>

#include <string>

struct SDL_Window;

// What the player asks of the desktop around its window.
class QVDesktopWindow {
public:
    // The whole rectangle of the display that holds the window (not its usable
    // area), or of the first display when there is no window yet. Without any
    // display it logs and answers the design size, 1136 by 640, at the origin.
    static SDL_Rect monitorBounds(SDL_Window* window);

    // Sets the window's icon from an ".ico" file. A missing file leaves the
    // window as it is without a message; a damaged one is logged.
    static bool setIconFromFile(SDL_Window* window, const std::string& path);
};
