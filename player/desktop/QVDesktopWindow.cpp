/*
 * Small SDL helpers for the player window: the bounds of the display it sits on, with a fixed
 * fallback, and its icon set from an ".ico" file decoded by QVIcoImage.
 */
#include "desktop/QVDesktopWindow.h"

#include <SDL.h>

#include "base/debugLog.h"
#include "desktop/QVIcoImage.h"
#include "engine/platform/FileUtils.h"

SDL_Rect QVDesktopWindow::monitorBounds(SDL_Window* window) {
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    // SDL answers a negative index on failure, so display 0 is tried instead.
    if (display < 0) display = 0;
    SDL_Rect bounds{};
    // A call that succeeds but reports a zero-sized rectangle is treated as a failure.
    if (SDL_GetDisplayBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) return bounds;
    debugLog("[QVDesktopWindow] no display bounds: %s", SDL_GetError());
    return SDL_Rect{0, 0, 1136, 640};
}

bool QVDesktopWindow::setIconFromFile(SDL_Window* window, const std::string& path) {
    if (!window || !engine::FileUtils::getInstance()->isFileExist(path)) return false;
    SDL_Surface* icon = QVIcoImage::load(path);
    if (!icon) {
        debugLog("[QVDesktopWindow] %s holds no readable icon", path.c_str());
        return false;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}
