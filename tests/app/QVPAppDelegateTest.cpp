/*
 * Runs the application delegate end to end against a game that `QVGameBuilder` writes into a
 * temporary working directory. The `Delegate` fixture reopens the model controller the way
 * start-up does, builds the delegate, and swaps in `RecordingScreens` so navigation is only
 * written to `journal`. `launchAndHandOver` starts the loading thread and polls `finishLoading`
 * until the log shows success or failure. The tests then compare log lines, the journal, the
 * view's resolution policy and the messages shown to the player. Static tests cover the mapping
 * from screen adjustment to resolution policy, and further tests cover going to the background,
 * stopping the load and the script context's lifetime.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "QVGameBuilder.h"
#include "app/QVAppScreens.h"
#include "app/QVApplicationScript.h"
#include "app/QVPAppDelegate.h"
#include "app/QVPSettingsController.h"
#include "app/QVServices.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/RenderTestWindow.h"
#include "model/QVArchivePassword.h"
#include "model/QVKeyDictionary.h"
#include "model/QVModelGeneralSettings.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "support/LogCapture.h"
#include "support/LongGame.h"
#include "support/TempDirectory.h"

using engine::ResolutionPolicy;

namespace {

// The screens as the delegate sees them, writing down what it asks of them.
class RecordingScreens : public QVAppScreens {
public:
    // `journal` is held by reference, so it must outlive the screens. `destination` is what
    // `destinationId` reports as the stored destination, and `reachable` decides whether
    // `navigateTo` hands back the model or null.
    RecordingScreens(std::vector<std::string>& journal, std::uint32_t destination, bool reachable)
        : journal_(journal), destination_(destination), reachable_(reachable) {}

    void recreateInputHandler() override { journal_.push_back("input handler"); }
    void runFirstScreen() override { journal_.push_back("first screen"); }
    void playStartMusic() override { journal_.push_back("start music"); }
    std::uint32_t destinationId() override { return destination_; }
    std::shared_ptr<QVModel> navigateTo(const std::shared_ptr<QVModel>& model) override {
        // Each navigation is journaled as "go to <name>"; the tests filter on that prefix, and a
        // null model is written as "nothing".
        journal_.push_back("go to " + (model ? model->name() : std::string("nothing")));
        // A null return is how an unreachable target, one that shows nothing, is simulated.
        return reachable_ ? model : nullptr;
    }
    void pauseRunningWorld() override { journal_.push_back("pause world"); }

private:
    std::vector<std::string>& journal_;
    std::uint32_t destination_;
    bool reachable_;
};

// Counts the clearings and the settings saves it is asked for.
class CountingScriptContext : public QVApplicationScript {
public:
    // The counters belong to the test, so they can still be read after the delegate has dropped
    // this context.
    explicit CountingScriptContext(int& cleared, int& saved) : cleared_(cleared), saved_(saved) {}
    void clearScripts() override { ++cleared_; }
    std::optional<std::string> settingsToJson() override {
        ++saved_;
        // A fixed block, so a test can find "save: {"level":3}" in the log after a settings save.
        return std::string("{\"level\":3}");
    }
    void jsonToSettings(const std::string&) override {}
    void resetSettings() override {}

private:
    int& cleared_;
    int& saved_;
};

// A game written into a temporary working directory, loaded as the process
// entry starts it, and a delegate over recording screens; a real window, as
// the hand-over loads fonts.
class Delegate : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window.ok()) GTEST_SKIP() << "no window";
        reset();
        // Player-facing messages land in `told`; TearDown clears the teller because the lambda
        // captures the fixture.
        QVServices::getInstance()->setMessageTeller([this](const std::string& message) { told.push_back(message); });
    }
    void TearDown() override {
        QVServices::getInstance()->setMessageTeller(nullptr);
        // The delegate is destroyed before the settings controller singleton, so every test starts
        // with a fresh settings controller.
        delegate.reset();
        QVPSettingsController::destroyInstance();
        reset();
    }
    void reset() {
        // Closes any archive, turns archive mode off, drops every model and installs an empty key
        // table, so no state from an earlier launch survives into the next.
        controller->closeArchive();
        controller->setArchiveMode(false);
        controller->clean();
        installKeyTable({});
    }

    // The start-up read of the process entry, then the delegate.
    void start(std::uint32_t destination = 0, bool reachable = true) {
        reset();
        // Archive mode is on exactly when data/data.pkg exists; a game written as a folder leaves
        // it off.
        controller->setArchiveMode(std::filesystem::exists("data/data.pkg"));
        // The scrambled password is used both to open the archive and by the delegate, so the two
        // must stay the same.
        controller->openDataArchive("data/data.pkg", QVArchivePassword::scrambled());
        delegate = std::make_unique<QVPAppDelegate>();
        delegate->setArchivePassword(QVArchivePassword::scrambled());
        // Installed before launch, so every navigation during the hand-over goes to the recorder.
        delegate->setScreens(std::make_unique<RecordingScreens>(journal, destination, reachable));
    }

    // Launches and calls the finish step, as the loading screen does every frame, until it handed over or gave up.
    void launchAndHandOver() {
        // Marks where this launch's log lines begin; `loggedSinceLaunch` scans only from here,
        // which matters when one test launches several times in a loop.
        launchedAt = log.lines().size();
        delegate->applicationDidFinishLaunching();
        // The loop polls every 2 ms for up to 20 seconds and ends at the first success line or
        // failure line.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            delegate->finishLoading();
            if (loggedSinceLaunch("End loading data") || loggedSinceLaunch("[QVPAppDelegate] game loading failed: "))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // `FAIL()` records the failure and returns from this helper only; the calling test then
        // continues with its checks.
        FAIL() << "no hand-over";
    }

    // Whether a line starting with the text was logged since the last launch.
    bool loggedSinceLaunch(const std::string& prefix) const {
        // A copy is scanned, so lines the loading thread adds during the scan cannot affect it.
        const std::vector<std::string> lines = log.lines();
        for (std::size_t i = launchedAt; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return true;
        return false;
    }

    // The lines that start with one of the prefixes, in log order.
    std::vector<std::string> linesStartingWith(const std::vector<std::string>& prefixes) const {
        // Pushes the matching prefix, not the whole line, and scans the entire log rather than
        // only this launch. A line that matches two prefixes adds both, one after the other.
        std::vector<std::string> found;
        for (const auto& line : log.lines())
            for (const auto& prefix : prefixes)
                if (line.rfind(prefix, 0) == 0) found.push_back(prefix);
        return found;
    }

    // A wide 1136x640 window; the expected FIXED_WIDTH policies below rely on this shape.
    RenderTestWindow window{1136, 640, 1136, 640};
    // The tests' relative paths, such as data/data.pkg and the "." passed to `write`, resolve
    // inside this directory.
    TempDirectory folder{{.enter = true, .asDataHome = true}};
    QVModelController* controller = QVModelController::shared();
    LogCapture log;
    std::vector<std::string> journal;
    std::vector<std::string> told;  // what the player was told
    std::unique_ptr<QVPAppDelegate> delegate;
    // Log index where the most recent launch began; it is set by `launchAndHandOver` and reset by
    // hand in the background test.
    std::size_t launchedAt = 0;
};

// A game whose start screen leads to its menu.
std::shared_ptr<QVModelScreen> writeMenuGame(QVGameBuilder& game, QVGameStorage storage = QVGameStorage::Folder) {
    // Adds a screen named "Menu" with class QVPScreenMainMenu, connects the start screen to it,
    // and writes the game under the working directory in the given storage.
    auto menu = game.addScreen("Menu", "QVPScreenMainMenu");
    game.startWith(*menu);
    game.write(".", storage);
    return menu;
}

}  // namespace

TEST(DelegatePolicy, ScreenAdjustmentChoosesTheResolutionPolicy) {
    struct Case {
        int adjustment;
        int orientation;
        engine::Size window;
        ResolutionPolicy policy;
    };
    // Adjustments 0, 1 and 2 pick one policy whatever the window. Adjustment 3 depends on the
    // window's shape and the orientation: landscape (1) gives FIXED_WIDTH at 1136x640 but
    // FIXED_HEIGHT at 1024x768, and portrait (0) gives FIXED_HEIGHT at 640x1136 but FIXED_WIDTH at
    // 768x1024. 4 and -1 fall back to SHOW_ALL.
    const Case cases[] = {
        {0, 1, {1136, 640}, ResolutionPolicy::NO_BORDER},
        {1, 1, {1136, 640}, ResolutionPolicy::FIXED_HEIGHT},
        {2, 1, {1136, 640}, ResolutionPolicy::FIXED_WIDTH},
        {3, 1, {1136, 640}, ResolutionPolicy::FIXED_WIDTH},
        {3, 1, {1024, 768}, ResolutionPolicy::FIXED_HEIGHT},
        {3, 0, {640, 1136}, ResolutionPolicy::FIXED_HEIGHT},
        {3, 0, {768, 1024}, ResolutionPolicy::FIXED_WIDTH},
        {4, 1, {1136, 640}, ResolutionPolicy::SHOW_ALL},
        {-1, 1, {1136, 640}, ResolutionPolicy::SHOW_ALL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVPAppDelegate::resolutionPolicyFor(c.adjustment, c.orientation, c.window), c.policy)
            << c.adjustment << " " << c.orientation << " " << c.window.width << "x" << c.window.height;
}

TEST(DelegatePolicy, AnAdjustmentWithoutAPolicyIsLogged) {
    LogCapture log;
    // An adjustment with no policy is expected to log, and the log says the whole design area is
    // then shown.
    QVPAppDelegate::resolutionPolicyFor(7, 1, {1136, 640});
    EXPECT_TRUE(log.contains("[QVPAppDelegate] screen adjustment 7 has no resolution policy - the whole design area is shown"));
}

// A game that fits the picture to the window's shape fits it again when the
// window takes another shape (a full-screen display of another aspect).
TEST_F(Delegate, TheWindowsNewShapeChoosesThePolicyAgain) {
    QVGameBuilder game("Shape");
    game.settings()
        ->attributeAs<QVModelGeneralSettings::QVAttributeScreenAdjustment>("Screen Adjustment")
        ->setValue(QVModelGeneralSettings::ByWindowShape, true);
    writeMenuGame(game);
    start();
    launchAndHandOver();
    engine::GLView* view = window.view();
    // The game asks for ByWindowShape, and the 1136x640 window maps to FIXED_WIDTH, matching the
    // landscape case of the table.
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::FIXED_WIDTH) << "a wide window";

    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.windowID = SDL_GetWindowID(view->getWindow());
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1024;
    resized.window.data2 = 768;
    // `SDL_PushEvent` returns 1 when the event was queued.
    ASSERT_EQ(SDL_PushEvent(&resized), 1);
    // Draining the queue here lets the view process the resize before the checks below.
    view->pollEvents();
    EXPECT_EQ(view->getFrameSize(), engine::Size(1024, 768));
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::FIXED_HEIGHT) << "a squarer window";
}

TEST_F(Delegate, LaunchLoadsOnTheThreadAndHandsOverToTheStartScreensTarget) {
    QVGameBuilder game("Order");
    writeMenuGame(game);
    start();
    launchAndHandOver();
    // `linesStartingWith` keeps log order, so comparing against the same list checks both that
    // each step was logged and the order: data loading ends before the atlases and then the
    // screens load. Adjustment 3 is logged though the game never sets it.
    EXPECT_EQ(linesStartingWith({"[QVPAppDelegate] game loading: start", "[QVPAppDelegate] device orientation: 1",
                                 "[QVPAppDelegate] screen adjustment: 3", "[QVPAppDelegate] screen size: ",
                                 "[QVPAppDelegate] loading time: ", "End loading data", "Start Atlas loading",
                                 "loading atlas", "data/atlases/atlas_ID", "loading screens"}),
              (std::vector<std::string>{"[QVPAppDelegate] game loading: start", "[QVPAppDelegate] device orientation: 1",
                                        "[QVPAppDelegate] screen adjustment: 3", "[QVPAppDelegate] screen size: ",
                                        "[QVPAppDelegate] loading time: ", "End loading data", "Start Atlas loading",
                                        "loading atlas", "data/atlases/atlas_ID", "loading screens"}));
    // The hand-over rebuilds input, runs the first screen, starts the music, and only then
    // navigates to the start screen's target.
    EXPECT_EQ(journal, (std::vector<std::string>{"input handler", "first screen", "start music", "go to Menu"}));
    EXPECT_TRUE(delegate->isDataLoaded());
    // Default adjustment 3 in the wide window gives FIXED_WIDTH, as in the table.
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getResolutionPolicy(), ResolutionPolicy::FIXED_WIDTH);
}

TEST_F(Delegate, AtlasesWithIdsFromTwoToTheThirtyFirstLoadTheirFrames) {
    // Model ids now start at 0x80000000, so the picture's atlas id is at least 2^31.
    controller->setModelIdCounter(0x80000000u);
    QVGameBuilder game("Atlas");
    auto picture = game.addPicture("Picture", QVMediaImage::solid(8, 8, {255, 0, 0, 255}));
    // Stored as an archive, so `start` turns archive mode on.
    writeMenuGame(game, QVGameStorage::Archive);
    const std::string frameName = picture->sprites().front()->spriteFrameName();
    start();
    launchAndHandOver();
    ASSERT_TRUE(delegate->isDataLoaded());
    bool listed = false;
    for (const auto& line : log.lines())
        listed = listed || (line.rfind("data/atlases/atlas_ID214748", 0) == 0 && line.find('-') == std::string::npos);
    EXPECT_TRUE(listed);
    // The frame name was taken before the load; finding it in the cache shows the atlas's frames
    // were registered.
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName), nullptr) << frameName;
}

constexpr const char* kNothingToPlay =
    "[QVPAppDelegate] the game holds nothing to play: no model besides its general settings";

TEST_F(Delegate, EachWayTheFirstDestinationCanFailIsLogged) {
    struct Case {
        const char* what;
        std::function<std::uint32_t()> write;  // the destination the navigation holds
        bool reachable;
        std::vector<std::string> journal;
        const char* line;
        bool holdsNothing = false;  // no model besides the general settings
    };
    // Each case writes its own game and returns the destination id that `RecordingScreens`
    // reports.
    const Case cases[] = {
        {"an unconnected start screen",
         [] {
             QVGameBuilder game("Unconnected");
             game.addScreen("Menu", "Menu");
             game.write(".", QVGameStorage::Folder);
             // 0 stands for no stored destination, so navigation starts from the start screen.
             return 0u;
         },
         true, {}, "Error Loading. Start screen is not connected"},
        {"a target that shows nothing",
         [] {
             QVGameBuilder game("Nowhere");
             writeMenuGame(game);
             return 0u;
         },
         false, {"go to Menu"}, "Error Loading. Start screen is not connected"},
        {"no start screen",
         [] {
             QVGameDataWriter writer;
             QVGameBuilder game("No Start");
             writer.add(game.settings());
             writer.writeFolder("data");
             return 0u;
         },
         true, {}, "Error Loading. No start screen", true},
        {"a destination that is no level section",
         [] {
             QVGameBuilder game("Lost");
             writeMenuGame(game);
             // A stored destination that names no level section, so no scene can be found for it.
             return 4000000000u;
         },
         true, {}, "Error Loading. Could not find the destination scene"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty data folder and an empty journal, because the fixture's
        // journal is shared by all the cases.
        std::filesystem::remove_all("data");
        journal.clear();
        const std::uint32_t destination = c.write();
        start(destination, c.reachable);
        launchAndHandOver();
        std::vector<std::string> navigation;
        for (const auto& entry : journal)
            if (entry.rfind("go to", 0) == 0) navigation.push_back(entry);
        EXPECT_EQ(navigation, c.journal) << c.what;
        EXPECT_TRUE(loggedSinceLaunch(c.line)) << c.what;
        EXPECT_EQ(loggedSinceLaunch(kNothingToPlay), c.holdsNothing) << c.what;
        // The delegate from this case is dropped before the next `start` builds a new one.
        delegate.reset();
    }
}

TEST_F(Delegate, AStoredDestinationRunsTheSceneOfItsLevelSection) {
    QVGameBuilder game("Destination");
    auto scene = QVModel::makeModel<QVModelScene>("World Scene");
    auto section = QVModel::makeModel<QVModelLevelSection>("Section");
    scene->appendChild(section);
    game.writer().add(scene);
    writeMenuGame(game);
    // The stored destination is the section's id, and the delegate navigates to the scene that
    // holds the section, not to the section.
    start(section->id());
    launchAndHandOver();
    EXPECT_EQ(journal.back(), "go to World Scene");
}

TEST_F(Delegate, TheHandOverResetsButtonCountersAndRemainingLives) {
    QVGameBuilder game("Counters");
    auto menu = game.addScreen("Menu", "Menu");
    auto plain = game.addButton(*menu, "Plain", "", {100, 100}, QVMediaImage::solid(4, 4, {0, 0, 0, 255}));
    plain->attributeAs<QVAttributeFloat>("Interval")->setValue(3.7f, true);
    auto powerup = QVModel::makeModel<QVModelObjectButtonPowerup>("Powerup");
    powerup->attributeAs<QVAttributeFloat>("Interval")->setValue(2.0f, true);
    menu->appendChild(powerup);
    auto health = QVModel::makeModel<QVModelComponentHealth>("Health");
    health->attributeAs<QVAttributeFloat>("Lives")->setValue(2.9f, true);
    game.writer().add(health);
    game.startWith(*menu);
    game.write(".", QVGameStorage::Folder);
    start();
    launchAndHandOver();
    ASSERT_TRUE(delegate->isDataLoaded());
    auto loadedPlain = controller->getModelById<QVModelObjectButton>(plain->id());
    auto loadedPowerup = controller->getModelById<QVModelObjectButtonPowerup>(powerup->id());
    auto loadedHealth = controller->getModelById<QVModelComponentHealth>(health->id());
    ASSERT_TRUE(loadedPlain && loadedPowerup && loadedHealth);
    // Interval 3.7 gives a counter of 3, the power-up button's 2.0 gives 2, and 2.9 lives give 2
    // remaining, so each value is truncated at the hand-over.
    EXPECT_EQ(loadedPlain->intervalCounter(), 3);
    EXPECT_EQ(loadedPowerup->intervalCounter(), 2) << "buttons of every kind";
    EXPECT_EQ(loadedHealth->getRemainingLives(), 2);
}

// The player is told in one sentence what could not be loaded from which
// file, and the run ends.
TEST_F(Delegate, ADamagedGameIsReportedAndNothingIsMarkedLoaded) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"an archive that is none",
         [] {
             std::filesystem::create_directories("data");
             // A file with the archive's name whose bytes are no archive.
             std::ofstream("data/data.pkg", std::ios::binary) << "PK not really an archive";
         },
         "data/data.pkg is damaged or is not a game archive"},
        {"a record file cut short",
         [] {
             QVGameBuilder game("Damaged");
             writeMenuGame(game);
             // Writes the game, then overwrites one record file with a single byte, so reading it
             // must fail.
             std::ofstream("data/QVModelScreen.0.attributes.pack", std::ios::binary) << "\xc1";
         },
         "data/QVModelScreen.0.attributes.pack is damaged"},
        {"an empty folder", [] {}, "data/data.pkg is missing"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all("data");
        c.damage();
        told.clear();
        start();
        launchAndHandOver();
        EXPECT_TRUE(loggedSinceLaunch(std::string("[QVPAppDelegate] game loading failed: ") + c.reason)) << c.what;
        // The player gets exactly one message built from the same reason as the log line.
        EXPECT_EQ(told, (std::vector<std::string>{std::string("The game could not be loaded because ") + c.reason +
                                                  ", so it will close."}));
        EXPECT_TRUE(engine::Director::getInstance()->getOpenGLView()->windowShouldClose()) << c.what;
        EXPECT_FALSE(delegate->isDataLoaded()) << c.what;
        EXPECT_FALSE(loggedSinceLaunch("End loading data")) << c.what;
        // Data that failed to load must never reach the store, so the save afterwards is expected
        // to be refused.
        QVPSettingsController::getInstance()->save();
        EXPECT_TRUE(loggedSinceLaunch("[QVPSettingsController] - save while not loaded  = reset - issue prevented"))
            << c.what;
        delegate.reset();
    }
}

TEST_F(Delegate, StoppingTheLoadingThreadEndsItBetweenTwoSteps) {
    // A game large enough that loading is still running when `stopLoading` is called.
    writeLongGame("Long", 3000, "data");
    start();
    delegate->applicationDidFinishLaunching();
    delegate->stopLoading();
    // Progress below 100 shows the thread stopped before the load completed.
    EXPECT_LT(controller->loadingProgress(), 100);
    // `finishLoading` after a stop must not mark the data loaded or log the end of loading.
    delegate->finishLoading();
    EXPECT_FALSE(delegate->isDataLoaded());
    EXPECT_FALSE(log.contains("End loading data"));
}

TEST_F(Delegate, BackgroundSavesAndStopsForegroundLoadsAndRestarts) {
    QVGameBuilder game("Background");
    writeMenuGame(game);
    start();
    launchAndHandOver();
    delegate->applicationDidEnterBackground();
    // Going to the background saves the settings, stops the director's animation and pauses the
    // running world.
    EXPECT_TRUE(log.contains("[QVPSettingsController] - save complete"));
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(journal.back(), "pause world");
    // Moves the launch mark forward, so only lines logged on returning to the foreground are
    // checked.
    launchedAt = log.lines().size();
    delegate->applicationWillEnterForeground();
    EXPECT_TRUE(loggedSinceLaunch("[QVPSettingsController] - load complete"));
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

TEST_F(Delegate, ComingBackWhileLoadingLoadsNoSettings) {
    writeLongGame("Early", 3000, "data");
    start();
    delegate->applicationDidFinishLaunching();
    const std::size_t before = log.lines().size();
    delegate->applicationDidEnterBackground();
    delegate->applicationWillEnterForeground();
    // Stops the loading thread before the log is read, so no further lines arrive from it.
    delegate->stopLoading();
    const std::vector<std::string> lines = log.lines();
    // The lines logged from the launch on.
    const std::vector<std::string> duringLoad(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
    EXPECT_NE(std::find(duringLoad.begin(), duringLoad.end(),
                        "[QVPSettingsController] - save while not loaded  = reset - issue prevented"),
              duringLoad.end());
    // No settings load of any kind may be logged while the game data is still loading, yet
    // animation resumes.
    for (const auto& line : duringLoad) EXPECT_NE(line.rfind("[QVPSettingsController] - load ", 0), 0u) << line;
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

TEST_F(Delegate, TheScriptContextIsMadeOnceAndItsScriptsDroppedAtLaunch) {
    QVGameBuilder game("Scripts");
    writeMenuGame(game);
    start();
    int made = 0;
    int cleared = 0;
    int saved = 0;
    delegate->setScriptContextFactory([&] {
        ++made;
        return std::make_unique<CountingScriptContext>(cleared, saved);
    });
    // The second call must not build a second context, so `made` stays at 1.
    delegate->createScriptContext();
    delegate->createScriptContext();
    launchAndHandOver();
    EXPECT_EQ(made, 1);
    // Launching clears the context's scripts once.
    EXPECT_EQ(cleared, 1);

    // The scripts' settings block is saved with the progress while the context lives.
    QVPSettingsController::getInstance()->save();
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(log.contains("save: {\"level\":3}"));
    delegate->dropScriptContext();
    EXPECT_EQ(delegate->scriptContext(), nullptr);
    QVPSettingsController::getInstance()->save();
    // After `dropScriptContext` a save no longer asks the context for JSON.
    EXPECT_EQ(saved, 1) << "a dropped context is no longer asked";
}

TEST_F(Delegate, AScriptContextThatFailsToStartIsLoggedAndTheGameRunsWithout) {
    QVGameBuilder game("NoScripts");
    writeMenuGame(game);
    start();
    delegate->setScriptContextFactory([]() -> std::unique_ptr<QVApplicationScript> {
        // The factory throws to simulate a script context whose start-up fails.
        throw std::runtime_error("QVBaseScriptContext - init.js error");
    });
    delegate->createScriptContext();
    // The exception is caught and logged with its message, and no context is kept.
    EXPECT_TRUE(log.contains("[QVPAppDelegate] no script context: QVBaseScriptContext - init.js error"));
    EXPECT_EQ(delegate->scriptContext(), nullptr);
    launchAndHandOver();
    EXPECT_TRUE(delegate->isDataLoaded());
}
