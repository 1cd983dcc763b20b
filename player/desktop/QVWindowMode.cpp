/*
 * Switches the view between full screen and a window half the monitor's size. The last mode asked
 * for is kept in a static, so a repeated broadcast is ignored unless the call forces it.
 */
#include "desktop/QVWindowMode.h"

#include "desktop/QVDesktopWindow.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"

namespace {

bool& appliedFullscreen() {
    static bool fullscreen = false;
    return fullscreen;
}

// A game without general settings is shown as the design size is, landscape.
bool isLandscape() {
    auto settings = QVModelController::shared()->getFirstModel<QVModelGeneralSettings>();
    return !settings || settings->orientation() == QVModelGeneralSettings::Landscape;
}

}  // namespace

void QVWindowMode::applyFullscreen(bool fullscreen, bool force) {
    // Forcing lets the first call apply even a windowed start, which matches the false the static
    // begins with.
    if (!force && fullscreen == appliedFullscreen()) return;
    // The mode is recorded before the view check, so without a view it still counts as applied.
    appliedFullscreen() = fullscreen;
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    const SDL_Rect monitor = QVDesktopWindow::monitorBounds(view->getWindow());
    if (fullscreen) {
        view->setFullscreen();
        view->setFrameSize(static_cast<float>(monitor.w), static_cast<float>(monitor.h));
    } else {
        // A 1920×1080 monitor gives a 960×540 window for a landscape game and a 540×960 one for a
        // portrait game.
        const int width = static_cast<int>(monitor.w * 0.5);
        const int height = static_cast<int>(monitor.h * 0.5);
        const bool landscape = isLandscape();
        view->setWindowed(landscape ? width : height, landscape ? height : width);
        view->setFrameSize(static_cast<float>(landscape ? width : height), static_cast<float>(landscape ? height : width));
    }
    view->setFrameZoomFactor(1.0f);
    const engine::Size design = isLandscape() ? engine::Size(1136.0f, 640.0f) : engine::Size(640.0f, 1136.0f);
    view->setDesignResolutionSize(design.width, design.height, view->getResolutionPolicy());
}

bool QVWindowMode::isFullscreen() { return appliedFullscreen(); }

void QVWindowMode::fullscreenListener(const std::string& key, const std::string& value) {
    if (key != "QV_Fullscreen") return;
    // Any value other than exactly "true" asks for a window.
    applyFullscreen(value == "true", false);
}
