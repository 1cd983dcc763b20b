/*
 * Tests the settings controller singleton against a temporary user-default store. Game data, the
 * script hook, the loading-finished flag and the clock are injected through static setters in
 * SetUp and put back in TearDown. A test mutates the fixture's fields to steer the controller:
 * time is moved forward by changing `clock`, and the reset prompt is answered through `answer`.
 * The tests cover the starting state taken from game data, the keys written by a save and read
 * back by a load, lenient parsing of damaged entries, refill timers, and resetting progress.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/QVCheckpointRecord.h"
#include "app/QVModelSettingsGameData.h"
#include "app/QVPSettingsController.h"
#include "app/QVScoreRecord.h"
#include "app/QVServices.h"
#include "app/QVSettingsGameData.h"
#include "app/QVSettingsScript.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "model/objects/QVLockStateTable.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"
#include "../model/ModelTestSupport.h"

using engine::UserDefault;

namespace {

class FakeGameData : public QVSettingsGameData {
public:
    // Four purchase methods with "kFree" twice; the characters are indexed by position in this
    // list.
    std::vector<std::string> methods = {"kPurchase", "kFree", "kWebLink", "kFree"};
    // Starting counts, as (power-up id, count) pairs for ids 5 and 9.
    std::vector<StartingCount> starting = {{5, 3}, {9, 2}};
    std::string version = "2.1";

    std::vector<std::string> characterPurchaseMethods() const override { return methods; }
    std::vector<StartingCount> startingInventory() const override { return starting; }
    std::string dataVersion() const override { return version; }
};

class FakeScript : public QVSettingsScript {
public:
    // `json` is what a save receives; nullopt stands for a script that produced no result.
    std::optional<std::string> json;
    std::vector<std::string> received;
    int resets = 0;

    std::optional<std::string> settingsToJson() override { return json; }
    void jsonToSettings(const std::string& text) override { received.push_back(text); }
    void resetSettings() override { ++resets; }
};

class SettingsController : public ::testing::Test {
protected:
    void SetUp() override {
        // The static hooks are set before any `getInstance`, so each controller a test creates
        // uses the fakes.
        QVPSettingsController::setGameData(gameData);
        QVPSettingsController::setScript(&script);
        QVPSettingsController::setLoadingFinishedFlag(&loaded);
        // The lambda reads the fixture's `clock` when called, so raising `clock` moves time for
        // the controller.
        QVPSettingsController::setClock([this] { return clock; });
        // Every question, such as the reset prompt, is answered with the fixture's `answer`.
        QVServices::getInstance()->setQuestionAsker([this](const std::string&) { return answer; });
        scoreTable().clear();
        checkpointTable().clear();
    }
    void TearDown() override {
        QVPSettingsController::destroyInstance();
        QVPSettingsController::setGameData(std::make_shared<QVModelSettingsGameData>());
        QVPSettingsController::setScript(nullptr);
        QVPSettingsController::setLoadingFinishedFlag(nullptr);
        QVPSettingsController::setClock(nullptr);
        QVServices::getInstance()->setQuestionAsker(nullptr);
        UserDefault::destroyInstance();
        engine::Director::destroyInstance();
    }

    // A fresh controller over the store as it is on disk, loaded.
    QVPSettingsController* reopen() {
        // Destroying the store too makes the new controller read what was flushed to disk, not an
        // in-memory copy.
        QVPSettingsController::destroyInstance();
        UserDefault::destroyInstance();
        QVPSettingsController* controller = QVPSettingsController::getInstance();
        controller->load();
        return controller;
    }

    std::string stored(const char* key) { return UserDefault::getInstance()->getStringForKey(key, "<none>"); }

    TempDirectory home{{.enter = false, .asDataHome = true}};
    std::shared_ptr<FakeGameData> gameData = std::make_shared<FakeGameData>();
    FakeScript script;
    // Loaded by default, so saves are allowed unless a test clears this flag.
    std::atomic<bool> loaded{true};
    // Refill entries record this time as their start, and it appears as 1700000000 in the stored
    // values.
    std::int64_t clock = 1700000000;
    bool answer = false;
};

}  // namespace

TEST_F(SettingsController, LoadingAnEmptyStoreGivesTheStartingState) {
    LogCapture log;
    QVPSettingsController* controller = QVPSettingsController::getInstance();
    controller->load();
    EXPECT_TRUE(log.contains("settings controller create"));
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("error"), std::string::npos) << line;
    EXPECT_TRUE(log.contains("[QVPSettingsController] - load complete"));
    // Index 0 is unlocked though its method is kPurchase, both kFree indices are unlocked, and the
    // kWebLink index 2 stays locked.
    EXPECT_EQ(controller->characters(), (std::map<std::uint32_t, bool>{{0, true}, {1, true}, {2, false}, {3, true}}));
    EXPECT_EQ(controller->inventory(), (std::map<std::uint32_t, std::int32_t>{{5, 3}, {9, 2}}));
    // `useModelFullscreen` is the only flag that starts true.
    EXPECT_TRUE(controller->useModelFullscreen);
    EXPECT_FALSE(controller->removeAds || controller->fullscreen || controller->muteEffects ||
                 controller->muteBackground);
    EXPECT_EQ(controller->getLanguage(), "EN");
    // An empty store hands no script block to the script.
    EXPECT_TRUE(script.received.empty());
}

TEST_F(SettingsController, SaveWritesEveryKeyAndLoadReadsItBack) {
    QVPSettingsController* controller = QVPSettingsController::getInstance();
    // `startRefillTimer(9, 5, 4)` is stored as "9:4:300:1700000000", so the fields are
    // id:max:period:start, with 5 minutes becoming 300 seconds and 4 as the maximum. The timer for
    // 5, started 10 seconds later, has a 60-second period and starts at 1700000010.
    controller->startRefillTimer(9, 5, 4);
    clock += 10;
    controller->startRefillTimer(5, 1, 8);
    // Unlocks the kWebLink character, so all four character entries end in ":1".
    controller->unlockCharacter(2);
    controller->setSelectedCharacter(3);
    controller->removeAds = true;
    controller->fullscreen = true;
    controller->useModelFullscreen = false;
    controller->muteEffects = true;
    controller->muteBackground = true;
    scoreRecord("Forest").coins.best = 7;
    lockStateOf("Cave") = QVLockStateTable::kUnlocked;
    checkpointRecord("Forest").objectId = 12;
    script.json = "{\"level\":3}";
    controller->save();

    // Refill and inventory entries are written in id order (5 before 9), each with its own count
    // key.
    const std::map<std::string, std::string> expected = {
        {"ZR_Version", "2.1"},
        {"QVP_RefillPowerup_0", "5:8:60:1700000010"},
        {"QVP_RefillPowerup_1", "9:4:300:1700000000"},
        {"QVP_RefillPowerup_count", "2"},
        {"QVP_Inventory_0", "5:3"},
        {"QVP_Inventory_1", "9:2"},
        {"QVP_Inventory_count", "2"},
        {"QVP_Character_0", "0:1"},
        {"QVP_Character_1", "1:1"},
        {"QVP_Character_2", "2:1"},
        {"QVP_Character_3", "3:1"},
        {"QVP_Characters_count", "4"},
        {"QVP_selectedCharacter", "3"},
        {"QVP_removeAds", "true"},
        {"QVP_fullscreen", "true"},
        {"QVP_useModelFullscreen", "false"},
        {"QVP_muteEffectsSound", "true"},
        {"QVP_muteBackgroundSound", "true"},
        {"SettingsJS", "{\"level\":3}"},
        {"PQV_Checkpoints", "Forest:0 0 0 0 0 12"},
        {"QVP_Scores", "Forest:0 0 0 0 0 0 7 0 0"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(stored(key.c_str()), value) << key;
    // Only this entry is checked, because the shared lock table may hold others; kUnlocked is
    // stored as 0.
    EXPECT_NE(stored("QVP_LockStates").find("Cave:0"), std::string::npos);

    // Empties the in-memory tables and relocks Cave, so the checks below can pass only if the load
    // restores them from the store.
    scoreTable().clear();
    checkpointTable().clear();
    lockStateOf("Cave") = QVLockStateTable::kLocked;
    controller = reopen();
    EXPECT_EQ(controller->refillTimers().size(), 2u);
    EXPECT_EQ(controller->refillTimers().at(9).startTime, 1700000000);
    EXPECT_EQ(controller->refillTimers().at(9).periodSeconds, 300);
    EXPECT_EQ(controller->refillTimers().at(5).maxCount, 8);
    EXPECT_TRUE(controller->isCharacterUnlocked(2));
    EXPECT_EQ(controller->getSelectedCharacter(), 3);
    EXPECT_TRUE(controller->removeAds && controller->fullscreen && controller->muteEffects &&
                controller->muteBackground);
    EXPECT_FALSE(controller->useModelFullscreen);
    EXPECT_EQ(scoreTable().at("Forest").coins.best, 7);
    EXPECT_EQ(checkpointTable().at("Forest").objectId, 12);
    EXPECT_EQ(lockStateOf("Cave"), QVLockStateTable::kUnlocked);
    // A load hands the stored script block to the script once.
    EXPECT_EQ(script.received, std::vector<std::string>{"{\"level\":3}"});
}

TEST_F(SettingsController, ScriptSettingsKeepEveryUnicodeCharacter) {
    // Multi-byte UTF-8 text must survive both the store and the hand-back unchanged.
    const std::string text = "{\"name\":\"Zoë 東京 🚀\"}";
    script.json = text;
    QVPSettingsController::getInstance()->save();
    reopen();
    EXPECT_EQ(stored("SettingsJS"), text);
    EXPECT_EQ(script.received, std::vector<std::string>{text});
}

TEST_F(SettingsController, AMissingScriptResultKeepsTheStoredBlock) {
    LogCapture log;
    UserDefault::getInstance()->setStringForKey("SettingsJS", "{\"old\":1}");
    QVPSettingsController::getInstance()->save();
    // A missing script result is logged, but the save still completes and leaves the old block in
    // place.
    EXPECT_TRUE(log.contains("save JS error"));
    EXPECT_TRUE(log.contains("[QVPSettingsController] - save complete"));
    EXPECT_EQ(stored("SettingsJS"), "{\"old\":1}");
}

TEST_F(SettingsController, SavingBeforeTheDataIsLoadedIsRefused) {
    // With the loading flag cleared, a save must change nothing on disk.
    loaded = false;
    UserDefault::getInstance()->setStringForKey("QVP_Scores", "kept");
    UserDefault::getInstance()->flush();
    LogCapture log;
    QVPSettingsController::getInstance()->save();
    EXPECT_TRUE(log.contains("[QVPSettingsController] - save while not loaded  = reset - issue prevented"));
    // Rereads the store from disk: the flushed key is kept, and the absent inventory count shows
    // nothing was written.
    UserDefault::destroyInstance();
    EXPECT_EQ(stored("QVP_Scores"), "kept");
    EXPECT_EQ(stored("QVP_Inventory_count"), "<none>");
}

// A store that cannot be written: the save says why, and never that it completed.
TEST_F(SettingsController, ASaveThatCannotBeWrittenLogsTheReasonNotCompletion) {
    // A directory at the store file's path makes the write fail, and the expected log carries the
    // system's reason.
    std::filesystem::create_directories(UserDefault::getXMLFilePath());
    LogCapture log;
    QVPSettingsController::getInstance()->save();
    EXPECT_FALSE(log.contains("[QVPSettingsController] - save complete")) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("[QVPSettingsController] - save failed: Is a directory")) << ::testing::PrintToString(log.lines());
    std::filesystem::remove_all(UserDefault::getXMLFilePath());
}

TEST_F(SettingsController, EntryFieldsReadAsAtoiDoesAndOnlyIncompleteEntriesAreSkipped) {
    UserDefault* s = UserDefault::getInstance();
    auto store = [s](const char* countKey, const char* format, const std::vector<const char*>& values, int count) {
        for (std::size_t n = 0; n < values.size(); ++n) {
            char key[64];
            std::snprintf(key, sizeof key, format, static_cast<int>(n));
            s->setStringForKey(key, values[n]);
        }
        s->setIntegerForKey(countKey, count);
    };
    // Each count promises one entry more than is stored.
    store("QVP_RefillPowerup_count", "QVP_RefillPowerup_%d",
          {" 6:+3: 60 :1700000000x", "4:3", "7::2:120:1700000001:extra"}, 4);
    // "7:x" reads as 7:0, "" and the absent index 5 are skipped, "9:+5apples:extra" overrides the
    // starting 2 with 5, and " 10: -2" keeps its sign.
    store("QVP_Inventory_count", "QVP_Inventory_%d", {"7:x", "8:4", "", "9:+5apples:extra", " 10: -2"}, 6);
    // "abc:1" reads as id 0, "4" has no value and is skipped, and "5:2" reads as locked, so a
    // value other than 1 does not unlock.
    store("QVP_Characters_count", "QVP_Character_%d", {"abc:1", "2:1", "3: 1x", "4", "5:2"}, 6);
    LogCapture log;
    QVPSettingsController* controller = QVPSettingsController::getInstance();
    controller->load();

    ASSERT_EQ(controller->refillTimers().size(), 2u);
    const auto& six = controller->refillTimers().at(6);
    EXPECT_EQ(six.maxCount, 3);
    EXPECT_EQ(six.periodSeconds, 60);
    EXPECT_EQ(six.startTime, 1700000000);
    EXPECT_EQ(controller->refillTimers().at(7).startTime, 1700000001);
    EXPECT_EQ(controller->inventory(),
              (std::map<std::uint32_t, std::int32_t>{{5, 3}, {7, 0}, {8, 4}, {9, 5}, {10, -2}}));
    EXPECT_EQ(controller->characters(),
              (std::map<std::uint32_t, bool>{{0, true}, {1, true}, {2, true}, {3, true}, {5, false}}));
    for (const char* line : {"[QVPSettingsController] damaged store entry skipped: QVP_RefillPowerup_1 = 4:3",
                             "[QVPSettingsController] damaged store entry skipped: QVP_RefillPowerup_3 = ",
                             "[QVPSettingsController] damaged store entry skipped: QVP_Inventory_2 = ",
                             "[QVPSettingsController] damaged store entry skipped: QVP_Inventory_5 = ",
                             "[QVPSettingsController] damaged store entry skipped: QVP_Character_3 = 4",
                             "[QVPSettingsController] damaged store entry skipped: QVP_Character_5 = ",
                             "REFILL 0: 6:3:60:1700000000", "invenotory count: 6", "characters count: 6"})
        EXPECT_TRUE(log.contains(line)) << line;
    std::vector<std::string> lines = log.lines();
    // Exactly six entries are skipped: the incomplete ones and the indices each count promises but
    // the store lacks.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("damaged store entry") != line.npos; }),
              6);
}

TEST_F(SettingsController, RefillTimersFillUpToTheirMaximum) {
    QVPSettingsController* controller = QVPSettingsController::getInstance();
    auto powerup = TestModel::make("Shield");
    controller->setInventoryCount(powerup, 1);
    controller->startRefillTimer(powerup->id(), 5, 3);
    // A 5-minute period shows 300 seconds left right after the start.
    EXPECT_EQ(controller->getRefillSecondsLeft(powerup->id()), 300);
    clock += 299;
    controller->refillTick();
    // At 299 seconds nothing is added yet, and 1 second is left.
    EXPECT_EQ(controller->getInventoryCount(powerup), 1);
    EXPECT_EQ(controller->getRefillSecondsLeft(powerup->id()), 1);
    clock += 1;
    controller->refillTick();
    EXPECT_EQ(controller->getInventoryCount(powerup), 2);
    // When a period ends, one item is added and the timer restarts at the current clock, not at
    // the old start plus the period.
    EXPECT_EQ(controller->refillTimers().at(powerup->id()).startTime, clock);
    EXPECT_EQ(controller->getRefillSecondsLeft(powerup->id()), 300);
    clock += 300;
    controller->refillTick();
    EXPECT_EQ(controller->getInventoryCount(powerup), 3);
    // Reaching the maximum of 3 removes the timer, and the seconds left read 0.
    EXPECT_TRUE(controller->refillTimers().empty());
    EXPECT_EQ(controller->getRefillSecondsLeft(powerup->id()), 0);
}

TEST_F(SettingsController, ATimerThatElapsedLongAgoGivesOneItemAndRestarts) {
    QVPSettingsController* controller = QVPSettingsController::getInstance();
    controller->startRefillTimer(9, 10, 10);
    clock += 5 * 24 * 3600;
    controller->refillTick();
    // Five days on, the count goes only from 2 to 3: one item per tick, not one per elapsed
    // period.
    EXPECT_EQ(controller->inventory().at(9), 3);
    EXPECT_EQ(controller->refillTimers().at(9).startTime, clock);
    // The restarted 10-minute period shows 600 seconds left.
    EXPECT_EQ(controller->getRefillSecondsLeft(9), 600);
}

TEST_F(SettingsController, NoTimerStartsAtTheMaximum) {
    QVPSettingsController* controller = QVPSettingsController::getInstance();
    controller->startRefillTimer(5, 5, 3);
    // Power-up 5 already holds its starting 3, which is the maximum, so no timer is kept.
    EXPECT_TRUE(controller->refillTimers().empty());
    EXPECT_EQ(controller->getRefillSecondsLeft(5), 0);
    controller->startRefillTimer(42, 5, 3);  // never stored: inserted with 0, so it runs
    EXPECT_EQ(controller->inventory().at(42), 0);
    EXPECT_EQ(controller->refillTimers().size(), 1u);
}

TEST_F(SettingsController, TheSchedulerTicksTheTimersEverySecond) {
    QVPSettingsController* controller = QVPSettingsController::getInstance();
    controller->startRefillTimer(9, 1, 5);
    clock += 60;
    // One second of scheduler time triggers a tick, and the 60 elapsed seconds of a 1-minute
    // period add one item, taking the count from 2 to 3.
    engine::Director::getInstance()->getScheduler()->update(1.0f);
    EXPECT_EQ(controller->inventory().at(9), 3);
}

TEST_F(SettingsController, AskingForAnUnknownPowerupStoresZero) {
    QVPSettingsController* controller = QVPSettingsController::getInstance();
    auto powerup = TestModel::make("Magnet");
    EXPECT_EQ(controller->getInventoryCount(powerup), 0);
    EXPECT_EQ(controller->getInventoryCount(nullptr), 0);
    controller->save();
    // The count is 3, the two starting entries plus the new zero entry; asking with nullptr
    // returned 0 without adding an entry.
    EXPECT_EQ(stored("QVP_Inventory_count"), "3");
    // Entries go in id order.
    std::vector<std::string> entries = {stored("QVP_Inventory_0"), stored("QVP_Inventory_1"), stored("QVP_Inventory_2")};
    EXPECT_NE(std::find(entries.begin(), entries.end(), std::to_string(powerup->id()) + ":0"), entries.end());
}

TEST_F(SettingsController, CharactersAreKnownByIndex) {
    QVPSettingsController* controller = QVPSettingsController::getInstance();
    // The list is changed after `getInstance`, and index 4 comes out unlocked, so the changed list
    // is the one used.
    gameData->methods = {"kPurchase", "kPurchase", "kFree", "kPurchase", "kFree"};
    EXPECT_TRUE(controller->isCharacterUnlocked(0));
    EXPECT_TRUE(controller->isCharacterUnlocked(4));
    EXPECT_FALSE(controller->isCharacterUnlocked(7));
    // Asking about unknown index 7 leaves a locked entry in the map.
    EXPECT_FALSE(controller->characters().at(7));
    controller->unlockCharacter(7);
    EXPECT_TRUE(controller->isCharacterUnlocked(7));
}

TEST_F(SettingsController, ScreenPlayCountsUseUnderscoresForBlanks) {
    QVPSettingsController* controller = QVPSettingsController::getInstance();
    controller->incrementScreenPlayCount("Level 1");
    controller->incrementScreenPlayCount("Level 1");
    UserDefault::destroyInstance();
    // Rereading the store shows the key was written to disk with its blank replaced by an
    // underscore.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("ScreenPlayed-Level_1", 0), 2);
    EXPECT_EQ(controller->getScreenPlayCount("Level 1"), 2);
}

TEST_F(SettingsController, ProgressIsResetOnlyWhenThePlayerSaysYes) {
    QVPSettingsController* controller = QVPSettingsController::getInstance();
    controller->unlockCharacter(2);
    scoreRecord("Forest").points.best = 10;
    QVLockStateTable::State& cave = lockStateOf("Cave");
    cave = QVLockStateTable::kUnlocked;
    int listenerCalls = 0;
    // The listener is keyed by `&listenerCalls` and removed at the end, because the lock table is
    // shared by all tests.
    QVLockStateTable::shared().addListener(&listenerCalls, [&] { ++listenerCalls; });
    controller->save();
    UserDefault::getInstance()->setIntegerForKey("ScreenPlayed-Menu", 1);

    // A "no" answer must leave characters, scores and lock states untouched and must not notify
    // any listener.
    answer = false;
    controller->askToResetProgress("Reset?");
    EXPECT_TRUE(controller->characters().at(2));
    EXPECT_EQ(scoreTable().size(), 1u);
    EXPECT_EQ(listenerCalls, 0);

    answer = true;
    int resetsBefore = script.resets;
    controller->askToResetProgress("Reset?");
    // A "yes" answer relocks the character, clears the scores, relocks Cave with one listener
    // call, resets the script once, zeroes the screen play counts, and writes the reset to the
    // store.
    EXPECT_FALSE(controller->characters().at(2));
    EXPECT_TRUE(scoreTable().empty());
    EXPECT_EQ(cave, QVLockStateTable::kLocked);
    EXPECT_EQ(listenerCalls, 1);
    EXPECT_EQ(script.resets, resetsBefore + 1);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("ScreenPlayed-Menu", 0), 0);
    EXPECT_EQ(stored("QVP_Character_2"), "2:0");
    QVLockStateTable::shared().removeListeners(&listenerCalls);
}

TEST_F(SettingsController, TheFinalSaveWritesAndEndsTheController) {
    QVPSettingsController::getInstance()->muteEffects = true;
    // Saves and then destroys the controller.
    QVPSettingsController::saveBeforeExit();
    UserDefault::destroyInstance();
    // The mute flag reached the file on disk.
    EXPECT_EQ(stored("QVP_muteEffectsSound"), "true");
    QVPSettingsController* fresh = QVPSettingsController::getInstance();
    // The new controller has not loaded yet, so it shows the default rather than the saved value.
    EXPECT_FALSE(fresh->muteEffects);
}
