/*
 * Keeps the player's progress in one process-wide settings controller, stored as keys of the
 * engine's user-default store. That progress is scores, lock states, checkpoints, unlocked
 * characters, the power-up inventory, refill timers, a few flags and the script's settings as
 * JSON. A static environment holds the single instance together with what it depends on: the game
 * data source, the script, the loaded flag and the clock. These can be set before or after the
 * instance exists. getInstance makes the instance lazily and schedules a refill tick every second;
 * load reads the store, while save and saveInBackground write it only once the loaded flag is
 * raised.
 */
#include "app/QVPSettingsController.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/QVCheckpointRecord.h"
#include "app/QVLockStateText.h"
#include "app/QVModelSettingsGameData.h"
#include "app/QVProgressText.h"
#include "app/QVScoreRecord.h"
#include "app/QVServices.h"
#include "app/QVSettingsGameData.h"
#include "app/QVSettingsScript.h"
#include "base/debugLog.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "model/QVModel.h"
#include "model/objects/QVLockStateTable.h"

namespace {

const char kRefillTickKey[] = "QVPSettingsController::refillTick";

struct Environment {
    QVPSettingsController* instance = nullptr;
    // Model-backed game data is the default, so a controller made without setGameData reads the
    // loaded models.
    std::shared_ptr<QVSettingsGameData> gameData = std::make_shared<QVModelSettingsGameData>();
    QVSettingsScript* script = nullptr;
    const std::atomic<bool>* loadingFinished = nullptr;
    // When left empty, now() falls back to the wall clock.
    QVPSettingsController::Clock clock;
};

Environment& environment() {
    static Environment env;
    return env;
}

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Formats one indexed key, so "QVP_Inventory_%d" with 3 gives "QVP_Inventory_3"; snprintf
// truncates anything past 63 characters.
std::string keyFor(const char* format, int n) {
    char key[64];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

// The ':'-separated fields of a stored entry (runs of ':' count as one), each
// read as a number; none when the entry has fewer fields than its kind.
template <class... T, std::size_t... I>
std::tuple<T...> readFields(const std::vector<std::string_view>& fields, std::index_sequence<I...>) {
    return {readProgressNumber<T>(fields[I])...};
}

template <class... T>
std::optional<std::tuple<T...>> readEntry(const std::string& value) {
    std::vector<std::string_view> fields = splitProgressFields(value, ':');
    // With <uint32, int32>, both "7:3" and "7:3:9" give (7, 3), while "7" is too short and gives
    // none.
    if (fields.size() < sizeof...(T)) return std::nullopt;
    return readFields<T...>(fields, std::index_sequence_for<T...>());
}

void logDamaged(const std::string& key, const std::string& value) {
    debugLog("[QVPSettingsController] damaged store entry skipped: %s = %s", key.c_str(), value.c_str());
}

// Reads the entries "<format>" 0 .. count - 1 of one kind and hands each
// readable one to `apply`.
template <class... T, class F>
void readEntries(const char* countKey, const char* format, const char* logFormat, F apply) {
    // A missing count reads as 0, and then no entry is read.
    int count = store()->getIntegerForKey(countKey, 0);
    if (logFormat) debugLog(logFormat, count);
    for (int n = 0; n < count; ++n) {
        std::string key = keyFor(format, n);
        std::string value = store()->getStringForKey(key.c_str(), "");
        // apply gets the raw key and value along with the parse, so a damaged entry can be logged
        // by name; entries are visited in index order.
        apply(n, key, value, readEntry<T...>(value));
    }
}

}  // namespace

// --- Creation and the process-wide environment ---

QVPSettingsController* QVPSettingsController::getInstance() {
    Environment& env = environment();
    if (env.instance) return env.instance;
    auto* controller = new QVPSettingsController();
    controller->scheduler_ = engine::Director::getInstance()->getScheduler();
    // The scheduler is retained so that the destructor can still unschedule the tick through it.
    controller->scheduler_->retain();
    // The callback captures the raw controller; the destructor's unscheduleAllForTarget keeps it
    // from running after the controller is gone. It runs every 1 s, repeats without end, starts
    // without delay and is not paused.
    controller->scheduler_->schedule([controller](float) { controller->refillTick(); }, controller, 1.0f,
                                     engine::Scheduler::REPEAT_FOREVER, 0.0f, false, kRefillTickKey);
    debugLog("settings controller create");
    // Reset runs before the instance is published and passes false, so the defaults come from the
    // game data and the store is left untouched.
    controller->reset(false);
    env.instance = controller;
    return controller;
}

void QVPSettingsController::destroyInstance() {
    Environment& env = environment();
    QVPSettingsController* controller = env.instance;
    // The environment forgets the instance before release, so the destructor's own check finds
    // nothing to clear.
    env.instance = nullptr;
    if (controller) controller->release();
}

// Does nothing when no controller exists, so no new one is made just to save.
void QVPSettingsController::saveBeforeExit() {
    if (!environment().instance) return;
    environment().instance->save();
    destroyInstance();
}

void QVPSettingsController::setGameData(std::shared_ptr<QVSettingsGameData> gameData) {
    environment().gameData = std::move(gameData);
}

void QVPSettingsController::setScript(QVSettingsScript* script) { environment().script = script; }

void QVPSettingsController::forgetScript(QVSettingsScript* script) {
    // Only the same script is forgotten, so dropping an older context leaves a newer one in place.
    if (environment().script == script) environment().script = nullptr;
}

void QVPSettingsController::setLoadingFinishedFlag(const std::atomic<bool>* flag) {
    environment().loadingFinished = flag;
}

void QVPSettingsController::setClock(Clock clock) { environment().clock = std::move(clock); }

QVPSettingsController::QVPSettingsController() = default;

QVPSettingsController::~QVPSettingsController() {
    // Only the published instance clears the environment, so destroying some other controller
    // leaves it in place.
    if (environment().instance == this) environment().instance = nullptr;
    if (!scheduler_) return;
    scheduler_->unscheduleAllForTarget(this);
    scheduler_->release();
}

std::int64_t QVPSettingsController::now() const {
    const Clock& clock = environment().clock;
    // Without a set clock the wall clock's seconds are used; the refill arithmetic treats every
    // value as seconds.
    return clock ? clock() : static_cast<std::int64_t>(std::time(nullptr));
}

// --- Saving ---

namespace {

// Before the game data is loaded the controller holds only what reset left;
// saving it would overwrite the player's progress.
bool refuseSaveBeforeLoading(QVPSettingsController::SaveLog logging) {
    const std::atomic<bool>* loaded = environment().loadingFinished;
    // With no flag set, as before the delegate exists or after it is destroyed, saving is refused
    // too.
    if (loaded && loaded->load()) return false;
    if (logging == QVPSettingsController::SaveLog::Full)
        debugLog("[QVPSettingsController] - save while not loaded  = reset - issue prevented");
    return true;
}

// Runs on the store's writer thread.
void reportBackgroundSave(bool written, const std::string& failure) {
    if (written) debugLog("[QVPSettingsController] - save complete");
    else debugLog("[QVPSettingsController] - save failed: %s", failure.c_str());
}

}  // namespace

void QVPSettingsController::save() {
    if (refuseSaveBeforeLoading(SaveLog::Full)) return;
    debugLog("[QVPSettingsController] - save");
    saveTables();
    saveScriptSettings(SaveLog::Full);
    // flush writes synchronously. On failure the store's own description is logged and the method
    // returns without the completion line.
    if (!store()->flush()) {
        debugLog("[QVPSettingsController] - save failed: %s", store()->writeFailure().c_str());
        return;
    }
    debugLog("[QVPSettingsController] - save complete");
}

void QVPSettingsController::saveInBackground() {
    if (refuseSaveBeforeLoading(SaveLog::Quiet)) return;
    saveTables();
    saveScriptSettings(SaveLog::Quiet);
    // The keys are set on this thread; only the write happens on the store's writer thread, which
    // reports through reportBackgroundSave.
    store()->flushInBackground(&reportBackgroundSave);
}

void QVPSettingsController::saveTables() {
    engine::UserDefault* s = store();
    const auto& gameData = environment().gameData;
    // The data version is stored next to the tables, and load reads it back to go with the scores.
    s->setStringForKey("ZR_Version", gameData ? gameData->dataVersion() : std::string());
    s->setStringForKey("QVP_Scores", serializeScores());
    s->setStringForKey("QVP_LockStates", serializeLockStates());
    s->setStringForKey("PQV_Checkpoints", serializeCheckpoints());

    // Each list is written as entries 0 .. n-1 followed by its count. Entries left over from an
    // earlier, longer save stay in the store but lie beyond the count, so load never reads them.
    int n = 0;
    for (const auto& [id, timer] : refillTimers_) {
        char value[96];
        // A timer for power-up 7 with maximum 5, a 600-second period and start 1000 is written as
        // "7:5:600:1000", in the order loadRefillTimers reads the fields.
        std::snprintf(value, sizeof value, "%u:%d:%d:%lld", timer.powerupId, timer.maxCount, timer.periodSeconds,
                      static_cast<long long>(timer.startTime));
        s->setStringForKey(keyFor("QVP_RefillPowerup_%d", n++).c_str(), value);
    }
    s->setIntegerForKey("QVP_RefillPowerup_count", n);

    n = 0;
    for (const auto& [id, count] : inventory_)
        s->setStringForKey(keyFor("QVP_Inventory_%d", n++).c_str(), std::to_string(id) + ":" + std::to_string(count));
    s->setIntegerForKey("QVP_Inventory_count", n);

    n = 0;
    for (const auto& [index, unlocked] : characters_)
        s->setStringForKey(keyFor("QVP_Character_%d", n++).c_str(), std::to_string(index) + (unlocked ? ":1" : ":0"));
    s->setIntegerForKey("QVP_Characters_count", n);

    s->setIntegerForKey("QVP_selectedCharacter", selectedCharacter_);
    s->setBoolForKey("QVP_removeAds", removeAds);
    s->setBoolForKey("QVP_fullscreen", fullscreen);
    s->setBoolForKey("QVP_useModelFullscreen", useModelFullscreen);
    s->setBoolForKey("QVP_muteEffectsSound", muteEffects);
    s->setBoolForKey("QVP_muteBackgroundSound", muteBackground);
}

void QVPSettingsController::saveScriptSettings(SaveLog logging) {
    QVSettingsScript* script = environment().script;
    std::optional<std::string> json = script ? script->settingsToJson() : std::nullopt;
    // Without a script, or when it yields no JSON, the stored script settings are left as they
    // were.
    if (!json) {
        if (logging == SaveLog::Full) debugLog("save JS error");
        return;
    }
    if (logging == SaveLog::Full) debugLog("save: %s", json->c_str());
    store()->setStringForKey("SettingsJS", *json);
}

// --- Loading ---

void QVPSettingsController::load() {
    // The starting counts go in first, and stored entries then overwrite the count of each
    // power-up they name. Only power-ups absent from the store keep their starting count.
    loadInventoryMap();
    debugLog("[QVPSettingsController] - load %s", engine::UserDefault::getXMLFilePath().c_str());
    engine::UserDefault* s = store();
    parseScores(s->getStringForKey("ZR_Version", ""), s->getStringForKey("QVP_Scores", ""), false);
    parseLockStates(s->getStringForKey("QVP_LockStates", ""));
    parseCheckpoints(s->getStringForKey("PQV_Checkpoints", ""));
    loadRefillTimers();
    loadInventory();
    loadCharacters();
    selectedCharacter_ = s->getIntegerForKey("QVP_selectedCharacter", 0);
    removeAds = s->getBoolForKey("QVP_removeAds", false);
    fullscreen = s->getBoolForKey("QVP_fullscreen", false);
    muteEffects = s->getBoolForKey("QVP_muteEffectsSound", false);
    muteBackground = s->getBoolForKey("QVP_muteBackgroundSound", false);
    // Every flag defaults to false on a first start except useModelFullscreen, which defaults to
    // true.
    useModelFullscreen = s->getBoolForKey("QVP_useModelFullscreen", true);
    loadScriptSettings();
    debugLog("[QVPSettingsController] - load complete");
}

void QVPSettingsController::loadRefillTimers() {
    using Entry = std::optional<std::tuple<std::uint32_t, std::int32_t, std::int32_t, std::int64_t>>;
    readEntries<std::uint32_t, std::int32_t, std::int32_t, std::int64_t>(
        "QVP_RefillPowerup_count", "QVP_RefillPowerup_%d", nullptr,
        [this](int n, const std::string& key, const std::string& value, const Entry& entry) {
            debugLog("REFILL value: %s", value.c_str());
            if (!entry) return logDamaged(key, value);
            auto [id, maximum, period, start] = *entry;
            // The stored id, maximum, period and start fill the timer's start time, period,
            // power-up id and maximum; a later entry with the same id replaces an earlier one.
            refillTimers_[id] = {start, period, id, maximum};
            debugLog("REFILL %d: %u:%d:%d:%lu", n, id, maximum, period,
                     static_cast<unsigned long>(static_cast<std::uint32_t>(start)));
        });
}

void QVPSettingsController::loadInventory() {
    using Entry = std::optional<std::tuple<std::uint32_t, std::int32_t>>;
    readEntries<std::uint32_t, std::int32_t>(
        "QVP_Inventory_count", "QVP_Inventory_%d", "invenotory count: %d",
        [this](int, const std::string& key, const std::string& value, const Entry& entry) {
            debugLog("load invenotory: %s = %s", key.c_str(), value.c_str());
            if (!entry) return logDamaged(key, value);
            inventory_[std::get<0>(*entry)] = std::get<1>(*entry);
        });
}

void QVPSettingsController::loadCharacters() {
    using Entry = std::optional<std::tuple<std::uint32_t, std::int32_t>>;
    readEntries<std::uint32_t, std::int32_t>(
        "QVP_Characters_count", "QVP_Character_%d", "characters count: %d",
        [this](int, const std::string& key, const std::string& value, const Entry& entry) {
            debugLog("load character: %s = %s", key.c_str(), value.c_str());
            if (!entry) return logDamaged(key, value);
            // Only a stored 1 unlocks, so "3:0" and "3:2" both leave character 3 locked.
            characters_[std::get<0>(*entry)] = std::get<1>(*entry) == 1;
        });
}

void QVPSettingsController::loadScriptSettings() {
    std::string json = store()->getStringForKey("SettingsJS", "");
    // None is stored on a first start, nor by a game whose scripts keep no settings.
    if (json.empty()) return;
    debugLog("loading JS Settings: %s", json.c_str());
    // Without a script the stored JSON is read but not applied.
    if (QVSettingsScript* script = environment().script) script->jsonToSettings(json);
}

void QVPSettingsController::loadInventoryMap() {
    debugLog("[QVPSettingsController] - loadInventoryMap");
    const auto& gameData = environment().gameData;
    if (!gameData) return;
    for (const auto& start : gameData->startingInventory()) {
        // Each starting count is written in place through inventoryOf; ids not in the starting
        // inventory keep their counts.
        inventoryOf(start.powerupId) = start.count;
        debugLog("[QVPSettingsController] - refill - %d", start.count);
    }
}

// --- Forgetting progress ---

void QVPSettingsController::reset(bool deleteFile) {
    // The first character is always playable, whatever its purchase method.
    characters_[0] = true;
    // The loop starts at index 1, so every other listed character is unlocked only when its method
    // is "kFree"; entries for indexes beyond the list are not touched here.
    if (const auto& gameData = environment().gameData) {
        std::vector<std::string> methods = gameData->characterPurchaseMethods();
        for (std::size_t index = 1; index < methods.size(); ++index)
            characters_[static_cast<std::uint32_t>(index)] = methods[index] == "kFree";
    }
    selectedCharacter_ = 0;
    refillTimers_.clear();
    inventory_.clear();
    // The inventory is cleared and refilled with the starting counts, and all refill timers are
    // dropped.
    loadInventoryMap();
    if (QVSettingsScript* script = environment().script) script->resetSettings();
    // Only with deleteFile is the store itself wiped; getInstance passes false, so creating a
    // controller never touches stored progress.
    if (deleteFile) engine::UserDefault::resetStore();
}

void QVPSettingsController::askToResetProgress(const std::string& question) {
    // The responder runs once the player answers. On yes it clears scores, checkpoints and lock
    // states, then the controller's state and the store. The final save writes the cleared state
    // only if the data is loaded.
    QVServices::getInstance()->setResponder(question, [this](bool yes) {
        if (!yes) return;
        scoreTable().clear();
        checkpointTable().clear();
        QVLockStateTable::shared().lockAll();
        QVLockStateTable::shared().notifyListeners();
        reset(true);
        save();
    });
}

// --- Characters and inventory ---

bool QVPSettingsController::isCharacterUnlocked(std::uint32_t index) {
    auto found = characters_.find(index);
    if (found != characters_.end()) return found->second;
    bool free = false;
    if (const auto& gameData = environment().gameData) {
        std::vector<std::string> methods = gameData->characterPurchaseMethods();
        // With purchase methods ["kFree", "kFree"], index 1 reads as unlocked and is remembered.
        // Index 5, past the list, reads as locked and is remembered too, so later game data
        // doesn't change it.
        free = index < methods.size() && methods[index] == "kFree";
    }
    characters_[index] = free;
    return free;
}

void QVPSettingsController::unlockCharacter(std::uint32_t index) { characters_[index] = true; }

std::int32_t QVPSettingsController::getInventoryCount(const std::shared_ptr<QVModel>& powerup) {
    // A null model has a count of 0 and makes no entry.
    if (!powerup) return 0;
    return inventoryOf(powerup->id());
}

void QVPSettingsController::setInventoryCount(const std::shared_ptr<QVModel>& powerup, std::int32_t count) {
    if (powerup) inventoryOf(powerup->id()) = count;
}

// --- Refill timers ---

void QVPSettingsController::startRefillTimer(std::uint32_t powerupId, std::int32_t minutes, std::int32_t maximum) {
    // A power-up has at most one timer: a second start while one runs is ignored, as is a start
    // when the count already reaches the maximum.
    if (refillTimers_.count(powerupId)) return;
    if (inventoryOf(powerupId) >= maximum) return;
    // Minutes become seconds, so 10 minutes gives a 600-second period.
    refillTimers_[powerupId] = {now(), minutes * 60, powerupId, maximum};
}

std::int32_t QVPSettingsController::getRefillSecondsLeft(std::uint32_t powerupId) const {
    auto found = refillTimers_.find(powerupId);
    if (found == refillTimers_.end()) return 0;
    const RefillTimer& timer = found->second;
    // On the low 32 bits, as the timers have always been compared.
    std::uint32_t end = static_cast<std::uint32_t>(timer.startTime) + static_cast<std::uint32_t>(timer.periodSeconds);
    // Start 1000, period 600 and now 1300 leave 300. At now 1700 the unsigned difference wraps and
    // the cast gives -100, so an overdue timer reads negative until the next tick.
    return static_cast<std::int32_t>(end - static_cast<std::uint32_t>(now()));
}

void QVPSettingsController::refillTick() {
    std::uint32_t tickTime = static_cast<std::uint32_t>(now());
    // Elapsed timers are collected first and changed after the loop, since erasing from or
    // inserting into the map while iterating it would disturb the iteration.
    std::vector<std::uint32_t> elapsed;
    for (const auto& [id, timer] : refillTimers_) {
        auto running = static_cast<std::int32_t>(tickTime - static_cast<std::uint32_t>(timer.startTime));
        // Start 1000 with period 600 refills once the tick time reaches 1600, since 600 is no
        // longer below the period.
        if (running < timer.periodSeconds) continue;
        // Each elapsed timer adds exactly one to the count, however long it has been overdue.
        ++inventoryOf(timer.powerupId);
        elapsed.push_back(id);
    }
    for (std::uint32_t id : elapsed) {
        RefillTimer timer = refillTimers_[id];
        refillTimers_.erase(id);
        // A new timer starts from now while the count is still below the maximum. Its period is
        // rounded down to whole minutes, so 630 seconds becomes 600.
        if (inventoryOf(timer.powerupId) < timer.maxCount && !refillTimers_.count(timer.powerupId))
            refillTimers_[timer.powerupId] = {now(), (timer.periodSeconds / 60) * 60, timer.powerupId, timer.maxCount};
    }
}

// --- Screen play counters ---

namespace {

std::string screenPlayedKey(std::string name) {
    // "Level 1" is stored under "ScreenPlayed-Level_1"; characters other than spaces are kept as
    // they are.
    for (char& c : name)
        if (c == ' ') c = '_';
    return "ScreenPlayed-" + name;
}

}  // namespace

std::int32_t QVPSettingsController::getScreenPlayCount(const std::string& screenName) const {
    return store()->getIntegerForKey(screenPlayedKey(screenName).c_str(), 0);
}

void QVPSettingsController::incrementScreenPlayCount(const std::string& screenName) {
    std::string key = screenPlayedKey(screenName);
    store()->setIntegerForKey(key.c_str(), store()->getIntegerForKey(key.c_str(), 0) + 1);
    // The counter is written and flushed at once, outside save and its loaded check.
    store()->flush();
}
