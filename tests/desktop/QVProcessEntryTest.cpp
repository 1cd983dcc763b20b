#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "QVDataArchiveWriter.h"
#include "QVGameBuilder.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/media/QVModelSound.h"
#include "support/LongGame.h"
#include "support/PlayerRun.h"
#include "support/ScopedEnvironment.h"

using Settings = QVModelGeneralSettings;

namespace {

// A game whose start screen leads to a menu; the builder stays open for more.
std::shared_ptr<QVModelScreen> menuGame(QVGameBuilder& game) {
    auto menu = game.addScreen("Menu", "QVPScreenMainMenu");
    game.startWith(*menu);
    return menu;
}

void setFullscreen(QVGameBuilder& game, bool fullscreen) {
    game.settings()->attributeAs<QVAttributeBool>("Fullscreen")->setValue(fullscreen, true);
}

PlayerRun::Options frames(unsigned count, const std::string& display = "640x360") {
    PlayerRun::Options options;
    options.exitAfterFrames = count;
    options.display = display;
    return options;
}

}  // namespace

TEST(ProcessEntry, ReadsTheStartUpFilesThenStartsTheGameAndSavesOnTheWayOut) {
    PlayerRun player;
    QVGameBuilder game("Entry");
    menuGame(game);
    game.write(player.gameFolder(), QVGameStorage::Archive);
    PlayerRun::Result run = player.run(frames(60));
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int startUp = run.find("[QVModelController] load data(1) for class from archive file: QVModelScreenStart.0.connections.pack");
    const int steam = run.find("Steam initialized: 0", startUp);
    const int launch = run.find("[QVPAppDelegate] game loading: start", steam);
    const int handOver = run.find("End loading data", launch);
    const int saved = run.find("[QVPSettingsController] - save complete", handOver);
    EXPECT_GE(startUp, 0) << run.logText();
    EXPECT_GT(steam, startUp) << run.logText();
    EXPECT_GT(launch, steam) << run.logText();
    EXPECT_GT(handOver, launch) << run.logText();
    EXPECT_GT(saved, handOver) << run.logText();
}

TEST(ProcessEntry, AnEmptyArchiveMeansLooseFiles) {
    PlayerRun player;
    QVGameBuilder game("Loose");
    menuGame(game);
    game.write(player.gameFolder(), QVGameStorage::Folder);
    std::ofstream(player.gameFolder() / "data" / "data.pkg");
    PlayerRun::Result run = player.run(frames(60));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_GE(run.find("End loading data"), 0) << run.logText();
    EXPECT_LT(run.find("[QVModelController] load data(0) for class from archive file"), 0) << run.logText();
}

// A red square in the top-right corner of the 1136 x 640 design area.
void addCornerSquare(QVGameBuilder& game, QVModelScreen& screen) {
    auto square = game.addButton(screen, "Corner", "", {1126.0f, 630.0f}, QVMediaImage::solid(20, 20, {200, 40, 40, 255}));
    square->setStickToEdge(false);
}

TEST(ProcessEntry, TheGamesFullScreenCountsOnTheFirstRunAndThePlayersOptionAfterIt) {
    PlayerRun player;
    {
        QVGameBuilder game("Full");
        addCornerSquare(game, *menuGame(game));
        setFullscreen(game, true);
        game.write(player.gameFolder(), QVGameStorage::Folder);
    }
    PlayerRun::Options first = frames(60);
    first.inputScript = {"50 screenshot first.png"};
    PlayerRun::Result run = player.run(first);
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const Screenshot shot = player.screenshot("first.png");
    EXPECT_EQ(shot.width(), 640) << "full screen";
    EXPECT_TRUE(shot.regionIs(632, 4, 3, 3, {200, 40, 40})) << "the window covers the display";
    const std::string store = player.storeText("Full");
    EXPECT_NE(store.find("key=\"QVP_fullscreen\" value=\"true\""), std::string::npos) << store;
    EXPECT_NE(store.find("key=\"QVP_useModelFullscreen\" value=\"false\""), std::string::npos) << store;

    {
        QVGameBuilder game("Full");
        menuGame(game);
        setFullscreen(game, false);
        std::filesystem::remove_all(player.gameFolder() / "data");
        game.write(player.gameFolder(), QVGameStorage::Folder);
    }
    PlayerRun::Options second = frames(60);
    second.inputScript = {"50 screenshot second.png"};
    run = player.run(second);
    EXPECT_EQ(player.screenshot("second.png").width(), 640) << "the player's option wins";
}

// The loading thread logs a line a file: held at a full log, it cannot finish
// before the window closes after the first frame. The real clock lets the
// first frame go by without waiting for the loading.
TEST(ProcessEntry, ClosingWhileTheGameLoadsStopsTheLoadingAndSavesNothing) {
    PlayerRun player;
    writeLongGame("Closing", 5000, player.gameFolder() / "data");
    PlayerRun::Options options = frames(1);
    options.fixedFrameTime = 0.0f;
    options.inputScript = {"1 screenshot closing.png"};
    options.holdLogUntil = "closing.png";
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    EXPECT_LT(run.find("End loading data"), 0);
    EXPECT_GE(run.find("[QVPSettingsController] - save while not loaded  = reset - issue prevented"), 0)
        << run.logText();
    EXPECT_EQ(player.storeText("Closing").find("QVP_Scores"), std::string::npos);
}

// With a fixed frame time a run repeats frame for frame: however long the
// loading takes, the game is handed over at the loading screen's first update
// (the second frame), so scripted input stamped for a later screen always
// finds it.
TEST(ProcessEntry, AFixedFrameTimeHandsTheGameOverAtTheLoadingScreensFirstUpdate) {
    PlayerRun player;
    writeLongGame("Waiting", 5000, player.gameFolder() / "data");
    PlayerRun::Result run = player.run(frames(2));
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    EXPECT_GE(run.find("End loading data"), 0) << run.logText();
}

// The run makes the script context from the game's start-up scripts, saves the
// scripts' settings block with the progress and shuts the script engine down
// before it ends; start-up scripts that fail leave the game running without.
TEST(ProcessEntry, TheScriptContextComesFromTheStartUpScriptsAndIsSavedBeforeTheEnd) {
    struct Case {
        const char* initScript;
        const char* storedBlock;  // empty: none is stored
        const char* logLine;      // empty: none is expected
    };
    const Case cases[] = {
        {"function SettingsToJSON() { return '[7]'; }", "key=\"SettingsJS\" value=\"[7]\"", ""},
        {"function (", "", "[QVPAppDelegate] no script context: QVBaseScriptContext - init.js error"},
    };
    for (const Case& c : cases) {
        PlayerRun player;
        QVGameBuilder game("Scripted");
        menuGame(game);
        game.write(player.gameFolder(), QVGameStorage::Folder);
        std::filesystem::create_directories(player.gameFolder() / "scripts");
        std::ofstream(player.gameFolder() / "scripts" / "init.js") << c.initScript;
        PlayerRun::Result run = player.run(frames(60));
        EXPECT_EQ(run.exitCode, 0) << c.initScript << "\n" << run.logText();
        EXPECT_GE(run.find("End loading data"), 0) << c.initScript << "\n" << run.logText();
        const std::string store = player.storeText("Scripted");
        if (*c.storedBlock) {
            EXPECT_NE(store.find(c.storedBlock), std::string::npos) << store;
        }
        if (*c.logLine) {
            EXPECT_GE(run.find(c.logLine), 0) << run.logText();
        }
    }
}

namespace {

// Where the design area's point lands in a 320 x 256 window under a policy
// that fits one side of the 1136 x 640 design area, with the UI camera
// centring the design area.
struct PolicyCase {
    int adjustment;
    float scale;       // window pixels per design point
    engine::Vec2 margin;  // (window design size - game design size) / 2, in design points
};

}  // namespace

TEST(ProcessEntry, AScriptedClickHitsTheButtonUnderEitherFittingPolicy) {
    const engine::Vec2 button(300.0f, 320.0f);
    const PolicyCase cases[] = {
        {1, 256.0f / 640.0f, {(800.0f - 1136.0f) / 2.0f, 0.0f}},           // fixed height: 800 x 640 points
        {2, 320.0f / 1136.0f, {0.0f, (909.0f - 640.0f) / 2.0f}},           // fixed width: 1136 x 909 points
    };
    for (const PolicyCase& c : cases) {
        PlayerRun player;
        QVGameBuilder game("Policy");
        game.settings()->attributeAs<Settings::QVAttributeScreenAdjustment>("Screen Adjustment")
            ->setValue(static_cast<Settings::ScreenAdjustment>(c.adjustment), true);
        auto menu = menuGame(game);
        auto next = game.addScreen("Next", "Next");
        auto go = game.addButton(*menu, "Go", "", button, QVMediaImage::solid(120, 80, {200, 40, 40, 255}));
        go->setStickToEdge(false);
        QVGameBuilder::lead(*go->getPort(), *next);
        game.write(player.gameFolder(), QVGameStorage::Folder);

        const engine::Vec2 point = button + c.margin;  // the engine's design point of the button
        const std::string at = " " + std::to_string(point.x) + " " + std::to_string(point.y);
        PlayerRun::Options options = frames(200, "640x512");
        options.inputScript = {"100 screenshot menu.png", "110 mouse down 0" + at, "111 mouse up 0" + at,
                               "140 screenshot next.png"};
        PlayerRun::Result run = player.run(options);
        EXPECT_GE(run.find("[QVServices] Screen On Enter: Next"), 0) << c.adjustment << "\n" << run.logText();

        Screenshot shot = player.screenshot("menu.png");
        ASSERT_EQ(shot.width(), 320) << c.adjustment;
        const int x = static_cast<int>(std::lround(point.x * c.scale));
        const int y = static_cast<int>(std::lround(256.0f - point.y * c.scale));
        EXPECT_TRUE(shot.regionIs(x - 6, y - 6, 12, 12, {200, 40, 40})) << c.adjustment;
        const int halfWidth = static_cast<int>(60.0f * c.scale);
        EXPECT_TRUE(shot.regionIs(x + halfWidth + 3, y - 2, 4, 4, {0, 0, 0})) << "just right of the button " << c.adjustment;
        EXPECT_TRUE(player.screenshot("next.png").regionIs(x - 6, y - 6, 12, 12, {0, 0, 0})) << c.adjustment;
    }
}

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

struct UnloadableGame {
    const char* what;
    void (*write)(const std::filesystem::path& game);
    const char* problem;  // the file and what is wrong with it
};

const UnloadableGame kUnloadableGames[] = {
    {"an empty folder", [](const std::filesystem::path&) {}, "data/data.pkg is missing"},
    {"an empty archive",
     [](const std::filesystem::path& game) {
         std::filesystem::create_directories(game / "data");
         std::ofstream(game / "data" / "data.pkg");
     },
     "data/data.pkg is empty"},
    {"a damaged archive",
     [](const std::filesystem::path& game) {
         std::filesystem::create_directories(game / "data");
         std::ofstream(game / "data" / "data.pkg", std::ios::binary) << "PK\x03\x04 cut short";
     },
     "data/data.pkg is damaged or is not a game archive"},
    {"an archive of other files",
     [](const std::filesystem::path& game) {
         QVDataArchiveWriter::write(game / "data" / "data.pkg", {{"notes.txt", bytesOf("not a game")}}, "");
     },
     "data/data.pkg holds no game (it has no Keys.pack)"},
    {"an archive for another player",
     [](const std::filesystem::path& game) {
         QVDataArchiveWriter::write(game / "data" / "data.pkg",
                                    {{"Keys.pack", bytesOf("keys"), QVEntryMethod::Aes256}}, "another password");
     },
     "data/data.pkg (Keys.pack) is locked with a password this player does not know"},
};

}  // namespace

// A game that cannot be loaded keeps its log lines, tells the player in one
// sentence what could not be loaded from which file (a run that ends itself
// has nobody to close a message box, so it is only logged), and ends with
// exit code 1 without saving anything.
TEST(ProcessEntry, AGameThatCannotBeLoadedIsToldToThePlayerAndTheRunEnds) {
    for (const UnloadableGame& game : kUnloadableGames) {
        PlayerRun player;
        game.write(player.gameFolder());
        PlayerRun::Options options;
        options.exitAfterFrames = 600;
        PlayerRun::Result run = player.run(options);
        ASSERT_FALSE(run.timedOut) << game.what << "\n" << run.logText();
        EXPECT_EQ(run.exitCode, 1) << game.what << "\n" << run.logText();
        EXPECT_GE(run.find(std::string("Failed to load keys: ") + game.problem), 0) << game.what << "\n" << run.logText();
        const int failed = run.find(std::string("[QVPAppDelegate] game loading failed: ") + game.problem);
        EXPECT_GE(failed, 0) << game.what << "\n" << run.logText();
        EXPECT_TRUE(run.logged(std::string("[QVServices] told the player: The game could not be loaded because ") +
                               game.problem + ", so it will close."))
            << game.what << "\n" << run.logText();
        EXPECT_LT(run.find("[QVServices] no message box"), 0) << game.what << "\n" << run.logText();
        EXPECT_GE(run.find("[QVPSettingsController] - save while not loaded  = reset - issue prevented", failed), 0)
            << game.what << "\n" << run.logText();
        EXPECT_LT(run.find("End loading data"), 0) << game.what;
    }
}

// Nothing was loaded, so nothing is saved: not even the store's folder is made.
TEST(ProcessEntry, AGameThatCannotBeLoadedLeavesTheDataFolderAsItWas) {
    PlayerRun player;
    kUnloadableGames[0].write(player.gameFolder());
    PlayerRun::Options options;
    options.exitAfterFrames = 600;
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 1) << run.logText();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(player.dataHome()))
        left.push_back(entry.path().lexically_relative(player.dataHome()).string());
    EXPECT_EQ(left, std::vector<std::string>{}) << run.logText();
}

// Without a display the player says so in one line and ends, before it reads
// anything of the game; it does not settle for a window nobody sees.
TEST(ProcessEntry, WithoutADisplayOneLineSaysSoFirstAndTheRunEnds) {
    ScopedEnvironment noDisplay{{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"XDG_RUNTIME_DIR", nullptr},
                                {"SDL_VIDEODRIVER", nullptr}};
    PlayerRun player;
    QVGameBuilder game("Headless");
    menuGame(game);
    game.write(player.gameFolder(), QVGameStorage::Archive);
    PlayerRun::Result run = player.run(frames(30, ""));
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 1) << run.logText();
    const std::vector<std::string> alone{"GLView - no usable video device: there is no display to open a window on"};
    EXPECT_EQ(run.log, alone) << run.logText();
}
