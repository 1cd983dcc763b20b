#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/math/Size.h"
#include "engine/platform/ResolutionPolicy.h"

class QVAppScreens;
class QVApplicationScript;

// The player's application object. At launch it prepares the screen, shows
// the game's first start screen as the loading screen and loads every model on
// one background thread; the loading screen then calls finishLoading every
// frame, which, once the thread is done, hands the loaded game over to the
// main thread and goes to the first screen or scene; a load that fails is
// told to the player and ends the run with exit code 1. It also pauses and
// resumes the game with the window.
class QVPAppDelegate : public engine::Application {
public:
    using ScriptContextFactory = std::function<std::unique_ptr<QVApplicationScript>()>;

    QVPAppDelegate();
    ~QVPAppDelegate() override;

    // The running application when it is the player's, else none.
    static QVPAppDelegate* getInstance();

    // The screens the delegate drives; without them it loads but shows nothing.
    void setScreens(std::unique_ptr<QVAppScreens> screens);
    // How the script context is made; without a factory there is none.
    void setScriptContextFactory(ScriptContextFactory factory);
    // The archive password in its scrambled form; the loading thread passes it
    // with every archive read and the hand-over forgets it.
    void setArchivePassword(const std::string& scrambledPassword);
    // Makes the script context unless there is one and gives it the settings
    // controller; a context that fails to start is logged and the game runs without.
    void createScriptContext();
    // Destroys the script context; the process entry calls it after the final
    // save, before the script engine shuts down.
    void dropScriptContext();
    QVApplicationScript* scriptContext() const { return scriptContext_.get(); }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The window's new size chooses the resolution policy again.
    void applicationScreenSizeChanged(int width, int height) override;

    // The design resolution and resolution policy from the general settings.
    void setupScreen();
    // The same without its log lines, for the window's size as it is now.
    void applyResolutionPolicy();
    // Called every frame by the loading screen: does nothing until the loading
    // thread is done, then hands over once. With a fixed frame time it waits
    // for the thread, so the hand-over is always on the same frame.
    void finishLoading();
    // Asks the loading thread to stop between two steps and waits for it; the
    // process entry calls it before the final save.
    void stopLoading();
    // Set by a successful hand-over and never cleared: the settings may be saved from then on.
    bool isDataLoaded() const { return dataLoaded_.load(); }

    // The policy for the general settings' "Screen Adjustment" (0 no border,
    // 1 fixed height, 2 fixed width, 3 by the window's shape); any other value
    // shows all and is logged.
    static engine::ResolutionPolicy resolutionPolicyFor(int screenAdjustment, int orientation,
                                                        const engine::Size& windowSize);

private:
    void recreateSettingsController();
    void startLoadingThread();
    void loadingThreadMain();
    void waitForLoadingThread();
    void endAfterFailedLoad();
    void loadSettingsKeepingFullscreen();
    void prepareLoadedModels();
    void goToFirstDestination();
    void goToStartScreenTarget();

    std::string archivePassword_;
    std::atomic<bool> loadingFinished_{false};
    std::atomic<bool> dataLoaded_{false};
    std::atomic<bool> stopLoadingRequested_{false};
    bool handOverInFirstFrame_ = false;  // a fixed frame time is set
    std::unique_ptr<QVApplicationScript> scriptContext_;
    ScriptContextFactory scriptContextFactory_;
    std::unique_ptr<QVAppScreens> screens_;
    std::thread loadingThread_;
};
