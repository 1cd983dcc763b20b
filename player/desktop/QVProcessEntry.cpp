#include "desktop/QVProcessEntry.h"

#include <memory>

#include "app/QVPAppDelegate.h"
#include "app/QVPSettingsController.h"
#include "app/QVServices.h"
#include "base/debugLog.h"
#include "desktop/QVDesktopWindow.h"
#include "desktop/QVSteamClient.h"
#include "desktop/QVWindowMode.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "model/QVArchivePassword.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "objects/QVPObjectAccelerometer.h"
#include "screens/QVPAppScreens.h"
#include "script/QVScriptRuntime.h"

namespace {

constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr float kDesignWidth = 1136.0f;
constexpr float kDesignHeight = 640.0f;

std::shared_ptr<QVModelGeneralSettings> generalSettings() {
    return QVModelController::shared()->getFirstModel<QVModelGeneralSettings>();
}

}  // namespace

int QVProcessEntry::run(QVPAppDelegate& delegate) {
    // Without a display the game is not even read: the line that says so is the first.
    if (!engine::GLView::startVideo()) {
        finish(delegate);
        return 1;
    }
    QVModelController* controller = QVModelController::shared();
    controller->clean();
    controller->setArchiveMode(archiveIsPresent());
    // The password stays scrambled here; the controller unscrambles it for each read.
    const std::string password = QVArchivePassword::scrambled();
    controller->openDataArchive(kArchivePath, password);
    useGameStore();
    delegate.setArchivePassword(password);
    delegate.setScreens(std::make_unique<QVPAppScreens>());
    delegate.createScriptContext();
    debugLog("Steam initialized: %d", SteamAPI_Init() ? 1 : 0);
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8});
    if (!openWindow()) {
        finish(delegate);
        return 1;
    }
    QVPSettingsController::getInstance()->load();
    applyStartFullscreen();
    QVServices::getInstance()->addListener(&QVWindowMode::fullscreenListener);
    QVDesktopWindow::setIconFromFile(engine::Director::getInstance()->getOpenGLView()->getWindow(), "icon.ico");
    const int result = delegate.run();
    finish(delegate);
    return result;
}

bool QVProcessEntry::archiveIsPresent() {
    return engine::FileUtils::getInstance()->getFileSize(kArchivePath) > 0;
}

// Each game keeps the player's progress in a store of its own, named after the game.
void QVProcessEntry::useGameStore() {
    auto settings = generalSettings();
    if (settings && !settings->applicationName().empty())
        engine::UserDefault::setApplicationName(settings->applicationName());
}

bool QVProcessEntry::openWindow() {
    auto settings = generalSettings();
    const std::string title = settings ? settings->applicationName() : std::string();
    engine::GLView* view =
        engine::GLView::createWithRect(title, engine::Rect(0.0f, 0.0f, kDesignWidth, kDesignHeight), 1.0f, false);
    // The view has said why in one line.
    if (!view) return false;
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    director->setAnimationInterval(kFrameInterval);
    return true;
}

// The game's own choice counts on the first run only; the player's option after that.
void QVProcessEntry::applyStartFullscreen() {
    QVPSettingsController* settings = QVPSettingsController::getInstance();
    if (!settings->useModelFullscreen) {
        QVWindowMode::applyFullscreen(settings->fullscreen, true);
        return;
    }
    auto general = generalSettings();
    const bool fullscreen = general && general->fullscreen();
    QVWindowMode::applyFullscreen(fullscreen, true);
    settings->useModelFullscreen = false;
    settings->fullscreen = fullscreen;
}

// The loading thread must be gone before the models are, and the progress
// saved while they and the scripts' settings are still there. The script engine
// must be shut down before the process exits, after its last context is gone.
void QVProcessEntry::finish(QVPAppDelegate& delegate) {
    delegate.stopLoading();
    QVPSettingsController::saveBeforeExit();
    delegate.dropScriptContext();
    QVScriptRuntime::shutDown();
    QVPObjectAccelerometer::destroyShared();
    QVModelController::shared()->clean();
}
