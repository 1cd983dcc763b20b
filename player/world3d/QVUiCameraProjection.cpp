/*
 * Picks the game's design size and sets a UI camera's orthographic box so that the design area
 * sits centred in the window.
 */
#include "world3d/QVUiCameraProjection.h"

#include "engine/base/Director.h"
#include "engine/scene/Camera.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"

engine::Size QVUiCameraProjection::gameDesignSize() {
    if (auto settings = QVModelController::shared()->getFirstModel<QVModelGeneralSettings>())
        return settings->designSize();
    return engine::Director::getInstance()->getWinSize();
}

void QVUiCameraProjection::apply(engine::Camera& camera, const engine::Size& window, const engine::Size& design) {
    // A window 1200 wide with a design 1000 wide gives a margin of 100, so x runs from -100 to
    // 1100.
    const float marginX = (window.width - design.width) * 0.5f;
    const float marginY = (window.height - design.height) * 0.5f;
    camera.initOrthographic(-marginX, window.width - marginX, -marginY, window.height - marginY, -1000.0f, 1000.0f);
}
