/*
 * Forwards the application delegate's screen requests to the 2D singletons: the input handler, the
 * UI controller and the navigation controller.
 */
#include "screens/QVPAppScreens.h"

#include <algorithm>

#include "base/debugLog.h"
#include "screens/QVInputHandler.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenScene.h"
#include "screens/QVPScreenUi.h"
#include "screens/QVPScreenUiController.h"
#include "world3d/QVScreenScene3D.h"

void QVPAppScreens::recreateInputHandler() {
    // Destroying first makes getInstance build a new handler with fresh listeners and cleared
    // touch and mouse state.
    QVInputHandler::destroyInstance();
    QVInputHandler::getInstance();
}

void QVPAppScreens::runFirstScreen() {
    // Both creators are installed before the first screen runs.
    QVScreenScene3D::installWorldCreator();
    QVPScreenScene::installWorldSceneCreator();
    QVPScreenUiController::getInstance()->runFirstScreen();
}

void QVPAppScreens::playStartMusic() {
    if (QVPScreenUi* screen = QVPScreenUiController::getInstance()->currentUi()) screen->playStartMusic();
}

std::shared_ptr<QVModel> QVPAppScreens::navigateTo(const std::shared_ptr<QVModel>& model) {
    return QVPScreenUiController::getInstance()->navigateTo(model);
}

std::uint32_t QVPAppScreens::destinationId() {
    // A negative destination id becomes 0, e.g. -1 gives 0, so the cast to unsigned never wraps.
    return static_cast<std::uint32_t>(std::max(0, QVPNavigationController::getInstance()->getDestinationId()));
}

void QVPAppScreens::pauseRunningWorld() {
    auto* world = dynamic_cast<QVPScreenScene*>(QVPNavigationController::getInstance()->currentScreenScene());
    // No 2D world, or one already paused, is left alone, so pausing twice does not press the pause
    // button again.
    if (!world || world->isPaused()) return;
    // Set before the pause button, whose handling would otherwise show the interstitial.
    world->skipNextInterstitial();
    debugLog("[QVPAppDelegate] send game to pause");
    world->onPauseButton(nullptr);
}
