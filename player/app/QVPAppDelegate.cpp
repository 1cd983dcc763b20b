/*
 * Drives the player from launch to play: it seeds the random numbers, creates the script context
 * and a fresh settings controller, fits the design resolution to the window, shows the first
 * screen and starts one loading thread. The thread steps the model controller until it reports
 * completion and then raises loadingFinished_. finishLoading consumes that flag once, joins the
 * thread, and either ends a failed run or loads the settings, prepares the models, sets
 * dataLoaded_ and navigates. The settings controller checks dataLoaded_ before any save, so
 * nothing is saved until a load has succeeded.
 */
#include "app/QVPAppDelegate.h"

#include <chrono>
#include <ctime>
#include <exception>

#include "app/QVAdController.h"
#include "app/QVAnalyticsController.h"
#include "app/QVAppScreens.h"
#include "app/QVApplicationScript.h"
#include "app/QVPSettingsController.h"
#include "base/QVRandom.h"
#include "app/QVServices.h"
#include "base/debugLog.h"
#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/FixedFrameTime.h"
#include "engine/platform/GLView.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/media/QVModelAtlas.h"
#include "model/resources/media/QVModelFont.h"

namespace {

// Launches that take longer make the 2D lights drop their shadows.
constexpr float kSlowLoadingSeconds = 0.4f;
// The width-to-height ratio from which a window counts as wide.
constexpr float kWideRatio = 1.77f;

QVModelController* models() { return QVModelController::shared(); }

// The two full-screen options survive whatever replaces or reloads the settings.
struct FullscreenOptions {
    bool useModelFullscreen;
    bool fullscreen;

    static FullscreenOptions of(const QVPSettingsController& settings) {
        return {settings.useModelFullscreen, settings.fullscreen};
    }
    void restore(QVPSettingsController& settings) const {
        settings.useModelFullscreen = useModelFullscreen;
        settings.fullscreen = fullscreen;
    }
};

engine::ResolutionPolicy policyByWindowShape(int orientation, const engine::Size& window) {
    using engine::ResolutionPolicy;
    if (orientation == QVModelGeneralSettings::Portrait)
        return window.height / window.width < kWideRatio ? ResolutionPolicy::FIXED_WIDTH : ResolutionPolicy::FIXED_HEIGHT;
    return window.width / window.height >= kWideRatio ? ResolutionPolicy::FIXED_WIDTH : ResolutionPolicy::FIXED_HEIGHT;
}

// Runs during the hand-over, once the loading thread has made the atlas models, and registers each
// atlas's frames with the sprite frame cache.
void loadAtlases() {
    debugLog("Start Atlas loading");
    for (const auto& atlas : models()->getModels<QVModelAtlas>()) {
        debugLog("loading atlas");
        // The path carries the id unsigned, as the atlas files are named.
        const std::string path = atlas->framesPath();
        debugLog("%s", path.c_str());
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
    }
}

// A label made and dropped loads the font into the engine's caches.
void loadFonts() {
    for (const auto& font : models()->getModels<QVModelFont>()) font->createLabel();
}

}  // namespace

// The settings controller reads dataLoaded_ through this pointer to decide whether saving is
// allowed, so it stays refused until a successful hand-over.
QVPAppDelegate::QVPAppDelegate() { QVPSettingsController::setLoadingFinishedFlag(&dataLoaded_); }

QVPAppDelegate::~QVPAppDelegate() {
    // The process entry has saved already: a save from here would run after
    // the models are gone.
    stopLoading();
    // The flag is a member about to be destroyed, so the settings controller must stop pointing at
    // it.
    QVPSettingsController::setLoadingFinishedFlag(nullptr);
    dropScriptContext();
}

QVPAppDelegate* QVPAppDelegate::getInstance() {
    return dynamic_cast<QVPAppDelegate*>(engine::Application::getInstance());
}

void QVPAppDelegate::setScreens(std::unique_ptr<QVAppScreens> screens) { screens_ = std::move(screens); }

void QVPAppDelegate::setScriptContextFactory(ScriptContextFactory factory) {
    scriptContextFactory_ = std::move(factory);
}

void QVPAppDelegate::setArchivePassword(const std::string& scrambledPassword) { archivePassword_ = scrambledPassword; }

void QVPAppDelegate::createScriptContext() {
    if (scriptContext_ || !scriptContextFactory_) return;
    try {
        scriptContext_ = scriptContextFactory_();
    } catch (const std::exception& error) {
        debugLog("[QVPAppDelegate] no script context: %s", error.what());
        return;
    }
    // Only a context that was actually made reaches the settings controller, which uses it to
    // save, load and reset the script's settings.
    QVPSettingsController::setScript(scriptContext_.get());
}

void QVPAppDelegate::dropScriptContext() {
    if (!scriptContext_) return;
    // forgetScript clears the controller's pointer only when it still names this context, so the
    // pointer doesn't outlive the object reset below.
    QVPSettingsController::forgetScript(scriptContext_.get());
    scriptContext_.reset();
}

// --- Launch ---

bool QVPAppDelegate::applicationDidFinishLaunching() {
    debugLog("[QVPAppDelegate] game loading: start");
    QVRandom::seed(QVRandom::launchSeed(std::time(nullptr)));
    // The script context is made before the new settings controller, because creating the
    // controller runs reset, which calls the script's resetSettings.
    createScriptContext();
    if (screens_) screens_->recreateInputHandler();
    recreateSettingsController();
    setupScreen();

    // The timing covers showing the first screen, cleaning the controller and starting the thread,
    // not the loading itself, which continues in the background.
    const auto start = std::chrono::steady_clock::now();
    if (screens_) screens_->runFirstScreen();
    if (scriptContext_) scriptContext_->clearScripts();
    // The loading screen keeps its own references to the start-up models.
    models()->clean();
    startLoadingThread();
    handOverInFirstFrame_ = engine::fixedFrameTimeSetting() > 0.0f;
    const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    debugLog("[QVPAppDelegate] loading time: %f", seconds);
    // A run on a fixed frame time repeats frame for frame, whatever the machine's speed.
    QVPSettingsController::getInstance()->setSlowLoading(!handOverInFirstFrame_ && seconds > kSlowLoadingSeconds);
    return true;
}

void QVPAppDelegate::recreateSettingsController() {
    // getInstance creates a controller if none exists yet, so the options read here may be the
    // defaults of a fresh reset.
    const FullscreenOptions kept = FullscreenOptions::of(*QVPSettingsController::getInstance());
    // Destroying first makes the next getInstance build a new controller, which runs reset again
    // with the game data and script as they are now.
    QVPSettingsController::destroyInstance();
    const std::string language = QVServices::getInstance()->getLanguage();
    QVPSettingsController* settings = QVPSettingsController::getInstance();
    settings->setLanguage(language);
    kept.restore(*settings);
}

void QVPAppDelegate::setupScreen() {
    auto settings = models()->getFirstModel<QVModelGeneralSettings>();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Without general settings or a view nothing is logged or changed.
    if (!settings || !view) return;
    const engine::Size window = view->getFrameSize();
    debugLog("[QVPAppDelegate] device orientation: %d", settings->orientation());
    debugLog("[QVPAppDelegate] screen adjustment: %d", settings->screenAdjustment());
    debugLog("[QVPAppDelegate] screen size: %f %f", window.width, window.height);
    applyResolutionPolicy();
}

// The policy by the window's shape is chosen from the window itself (the
// design size would always look wide), again whenever the window changes.
void QVPAppDelegate::applyResolutionPolicy() {
    auto settings = models()->getFirstModel<QVModelGeneralSettings>();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!settings || !view) return;
    const engine::ResolutionPolicy policy =
        resolutionPolicyFor(settings->screenAdjustment(), settings->orientation(), view->getFrameSize());
    // Landscape uses a 1136x640 design area and portrait 640x1136; any other orientation value
    // leaves the design resolution as it was.
    if (settings->orientation() == QVModelGeneralSettings::Landscape)
        view->setDesignResolutionSize(1136.0f, 640.0f, policy);
    else if (settings->orientation() == QVModelGeneralSettings::Portrait)
        view->setDesignResolutionSize(640.0f, 1136.0f, policy);
}

// The new width and height go unused; the frame size is read from the view again.
void QVPAppDelegate::applicationScreenSizeChanged(int, int) { applyResolutionPolicy(); }

engine::ResolutionPolicy QVPAppDelegate::resolutionPolicyFor(int screenAdjustment, int orientation,
                                                             const engine::Size& windowSize) {
    using engine::ResolutionPolicy;
    switch (screenAdjustment) {
        case QVModelGeneralSettings::NoBorder: return ResolutionPolicy::NO_BORDER;
        case QVModelGeneralSettings::FixedHeight: return ResolutionPolicy::FIXED_HEIGHT;
        case QVModelGeneralSettings::FixedWidth: return ResolutionPolicy::FIXED_WIDTH;
        // Only this case looks at the orientation and the window size.
        case QVModelGeneralSettings::ByWindowShape: return policyByWindowShape(orientation, windowSize);
        default:
            debugLog("[QVPAppDelegate] screen adjustment %d has no resolution policy - the whole design area is shown",
                     screenAdjustment);
            return ResolutionPolicy::SHOW_ALL;
    }
}

// --- Loading thread ---

void QVPAppDelegate::startLoadingThread() {
    // Any running thread is stopped first. The stop request is cleared afterwards, since a flag
    // left set would make the new thread return before its first step.
    stopLoading();
    stopLoadingRequested_ = false;
    // The thread captures this, so the delegate must outlive it; the destructor's stopLoading
    // joins it for that reason.
    loadingThread_ = std::thread([this] { loadingThreadMain(); });
}

void QVPAppDelegate::loadingThreadMain() {
    QVModelController* controller = models();
    // The mode is read once, so every step of this run uses the same source.
    const bool archiveMode = controller->archiveMode();
    // The stop request is checked before each step, so a step in progress always completes. A
    // stopped thread returns without raising loadingFinished_, so no hand-over follows.
    while (!stopLoadingRequested_.load()) {
        const bool done = archiveMode ? controller->loadNextFromArchive(archivePassword_) : controller->loadNextFromFiles();
        if (!done) continue;
        // The exchange publishes every model the thread made to the main thread.
        loadingFinished_.exchange(true);
        return;
    }
}

void QVPAppDelegate::stopLoading() {
    // Nothing happens when no thread runs or the thread was already joined, so repeated calls do
    // nothing.
    if (!loadingThread_.joinable()) return;
    stopLoadingRequested_ = true;
    loadingThread_.join();
}

void QVPAppDelegate::waitForLoadingThread() {
    // Unlike stopLoading it sets no stop request, so the loading runs to its end before the join
    // returns.
    if (loadingThread_.joinable()) loadingThread_.join();
}

// --- Hand-over ---

void QVPAppDelegate::finishLoading() {
    // A run with a fixed frame time repeats frame for frame, so its hand-over
    // waits for the loading rather than land on whichever frame the thread
    // happens to finish in.
    if (handOverInFirstFrame_) waitForLoadingThread();
    // The exchange resets the flag as it reads it, so of all frames that see it raised only the
    // first hands over. Being sequentially consistent, it also makes the thread's models visible
    // here.
    if (!loadingFinished_.exchange(false)) return;
    // The thread has ended; joining it costs nothing now.
    stopLoading();
    // The password can be cleared only now, since the loading thread read it on every archive
    // step.
    archivePassword_.clear();
    QVModelController* controller = models();
    controller->closeArchive();
    // A failed load returns here before dataLoaded_ is set, so the settings are neither loaded nor
    // saved later.
    if (controller->loadFailed()) return endAfterFailedLoad();
    debugLog("End loading data");
    // A game with nothing but its general settings is still handed over; this line only explains
    // an empty start.
    if (controller->modelCount() <= 1 && controller->getFirstModel<QVModelGeneralSettings>())
        debugLog("[QVPAppDelegate] the game holds nothing to play: no model besides its general settings");
    // The settings are loaded before the ad and analytics controllers start and before dataLoaded_
    // allows saving.
    loadSettingsKeepingFullscreen();
    QVAdController::getInstance()->init();
    QVAnalyticsController::getInstance()->init();
    prepareLoadedModels();
    // From here on the settings controller may save, and a return to the foreground reloads the
    // stored settings.
    dataLoaded_ = true;
    debugLog("loading screens");
    if (screens_) screens_->playStartMusic();
    goToFirstDestination();
}

// Nothing is marked loaded, so nothing can be saved over the player's
// progress; the player learns what is wrong, and the run ends with an error.
void QVPAppDelegate::endAfterFailedLoad() {
    const QVLoadFailure& failure = models()->loadFailure();
    // A failure in file "level.json" with problem "is damaged" is told as "The game could not be
    // loaded because level.json is damaged, so it will close."; an empty file name gives the
    // generic reason.
    const std::string what = failure.file.empty() ? std::string("the game data could not be read")
                                                  : failure.file + " " + failure.problem;
    debugLog("[QVPAppDelegate] game loading failed: %s", what.c_str());
    QVServices::getInstance()->tellPlayer("The game could not be loaded because " + what + ", so it will close.");
    setExitCode(1);
    // Without a view the exit code is still set, but no window is asked to close.
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) view->setWindowShouldClose();
}

void QVPAppDelegate::loadSettingsKeepingFullscreen() {
    QVPSettingsController* settings = QVPSettingsController::getInstance();
    const FullscreenOptions kept = FullscreenOptions::of(*settings);
    // load also reads the stored full-screen options; restoring the kept ones makes the launch
    // values win over the store.
    settings->load();
    kept.restore(*settings);
}

void QVPAppDelegate::prepareLoadedModels() {
    loadAtlases();
    loadFonts();
    // Every button of the button kind, subclasses included, starts its interval counting anew, and
    // every health component starts with its full lives.
    for (const auto& button : models()->getModelsOfKind<QVModelObjectButton>()) button->resetIntervalCounter();
    for (const auto& health : models()->getModels<QVModelComponentHealth>())
        health->setRemainingLives(health->getLives());
}

void QVPAppDelegate::goToFirstDestination() {
    // Without screens, or with destination id 0, the start screen's Load connection decides where
    // to go.
    const std::uint32_t destination = screens_ ? screens_->destinationId() : 0;
    if (destination == 0) return goToStartScreenTarget();
    auto section = models()->getModelById<QVModelLevelSection>(destination);
    if (!section) {
        debugLog("Error Loading. Could not find the destination scene");
        return;
    }
    // The section's first linked scene is handed to navigateTo as it is.
    screens_->navigateTo(section->firstLinkedModel<QVModelScene>());
}

void QVPAppDelegate::goToStartScreenTarget() {
    auto start = models()->getFirstModel<QVModelScreenStart>();
    if (!start) {
        debugLog("Error Loading. No start screen");
        return;
    }
    const QVBaseAttribute* load = start->attribute("Load");
    // The Load attribute must be an output port whose first connection is set. The screen reached
    // is the model that owns that connected attribute.
    const bool connected = load && load->connectionType() == QVBaseAttribute::kOutputPort &&
                           !load->connectedAttributes().empty() && load->connectedAttributes().front();
    if (connected && screens_) {
        QVModel* target = load->connectedAttributes().front()->owner();
        // A navigation that returns false falls through to the same log as an unconnected start
        // screen.
        if (target && screens_->navigateTo(target->sharedPtr())) return;
    }
    debugLog("Error Loading. Start screen is not connected");
}

// --- Background and foreground ---

void QVPAppDelegate::applicationDidEnterBackground() {
    // The world is paused and the settings saved before the frame loop stops; the save is refused,
    // with a log line, while the data isn't loaded.
    if (screens_) screens_->pauseRunningWorld();
    QVPSettingsController::getInstance()->save();
    engine::Director::getInstance()->stopAnimation();
    engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    engine::AudioEngine::pauseAll();
}

void QVPAppDelegate::applicationWillEnterForeground() {
    QVPSettingsController* settings = QVPSettingsController::getInstance();
    // Before the hand-over the store would only overwrite the options the
    // launch kept, and loading it is the hand-over's job.
    if (isDataLoaded()) settings->load();
    engine::Director::getInstance()->startAnimation();
    // Each audio channel resumes only when the player hasn't muted it, going by the settings just
    // reloaded.
    if (!settings->muteEffects) engine::AudioEngine::resumeAll();
    if (!settings->muteBackground) engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
}
