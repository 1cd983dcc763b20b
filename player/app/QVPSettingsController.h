#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Ref.h"

class QVModel;
class QVSettingsGameData;
class QVSettingsScript;

namespace engine {
class Scheduler;
}

// The player's options and progress between runs: power-up inventory and its
// refill timers, unlocked and selected characters, ad removal, mute and
// full-screen options, and the scripts' settings block, saved with the score,
// lock-state and checkpoint tables into the user-default store. One instance,
// created on first use; everything runs on the main thread.
class QVPSettingsController : public engine::Ref {
public:
    struct RefillTimer {
        std::int64_t startTime = 0;  // seconds since the epoch
        std::int32_t periodSeconds = 0;
        std::uint32_t powerupId = 0;
        std::int32_t maxCount = 0;
    };
    // Seconds since the epoch; the refill timers read the time through it.
    using Clock = std::function<std::int64_t()>;

    static QVPSettingsController* getInstance();
    static void destroyInstance();
    // The process entry's last step before the models are cleared: saves (when
    // the game data was loaded) and destroys the controller, on the main thread.
    static void saveBeforeExit();

    // Where the facts of the loaded game come from; the controller holds on to
    // it. The loaded models serve by default; null means no characters, no
    // starting inventory and no data version.
    static void setGameData(std::shared_ptr<QVSettingsGameData> gameData);
    // The scripts' settings block; none while there is no script context.
    static void setScript(QVSettingsScript* script);
    // Forgets the script when it is the one set; scripts call it as they go.
    static void forgetScript(QVSettingsScript* script);
    // The application delegate's loading-finished flag; saving is refused
    // until it is set (and while none is given).
    static void setLoadingFinishedFlag(const std::atomic<bool>* flag);
    // Replaces the system clock (null restores it).
    static void setClock(Clock clock);

    ~QVPSettingsController() override;

    // A save in the background logs only its end.
    enum class SaveLog { Full, Quiet };

    virtual void save();
    // Saves what changed since the last save without waiting on the disk: the
    // store is brought up to date and serialised here, then written on the
    // store's writer thread, which logs when the save is complete. Nothing is
    // written or logged when nothing changed, nor while the last such write is
    // unfinished. Refused, like save, before the game data is loaded.
    void saveInBackground();
    virtual void load();
    void reset(bool deleteFile);
    void loadInventoryMap();

    // Asks the player with a yes/no question; on yes forgets all progress (the
    // score, checkpoint and lock-state tables, then this controller and its
    // file) and saves. On no nothing changes.
    void askToResetProgress(const std::string& question);

    bool isFullscreen() const { return fullscreen; }
    void setFullscreen(bool value) { fullscreen = value; }
    bool isSlowLoading() const { return slowLoading; }
    void setSlowLoading(bool value) { slowLoading = value; }
    bool isAdsRemoved() const { return removeAds; }
    void setAdsRemoved(bool value) { removeAds = value; }
    std::int32_t getSelectedCharacter() const { return selectedCharacter_; }
    void setSelectedCharacter(std::int32_t index) { selectedCharacter_ = index; }
    const std::string& getLanguage() const { return language_; }
    void setLanguage(const std::string& language) { language_ = language; }

    // Characters are known by their index among the character assets.
    bool isCharacterUnlocked(std::uint32_t index);
    void unlockCharacter(std::uint32_t index);

    // Counts of a power-up model; asking for one never stored stores 0.
    std::int32_t getInventoryCount(const std::shared_ptr<QVModel>& powerup);
    void setInventoryCount(const std::shared_ptr<QVModel>& powerup, std::int32_t count);

    void startRefillTimer(std::uint32_t powerupId, std::int32_t minutes, std::int32_t maximum);
    std::int32_t getRefillSecondsLeft(std::uint32_t powerupId) const;
    // One item per elapsed timer, which then restarts from now while below its maximum.
    void refillTick();

    std::int32_t getScreenPlayCount(const std::string& screenName) const;
    void incrementScreenPlayCount(const std::string& screenName);

    const std::map<std::uint32_t, RefillTimer>& refillTimers() const { return refillTimers_; }
    const std::map<std::uint32_t, std::int32_t>& inventory() const { return inventory_; }
    const std::map<std::uint32_t, bool>& characters() const { return characters_; }

    // Plain options that other parts read and write directly.
    bool removeAds = false;
    bool slowLoading = false;
    bool fullscreen = false;
    bool useModelFullscreen = true;
    bool muteEffects = false;
    bool muteBackground = false;

private:
    QVPSettingsController();

    void saveTables();
    void saveScriptSettings(SaveLog logging);
    void loadRefillTimers();
    void loadInventory();
    void loadCharacters();
    void loadScriptSettings();
    std::int64_t now() const;
    std::int32_t& inventoryOf(std::uint32_t powerupId) { return inventory_[powerupId]; }

    std::map<std::uint32_t, RefillTimer> refillTimers_;
    std::map<std::uint32_t, std::int32_t> inventory_;
    std::map<std::uint32_t, bool> characters_;
    std::int32_t selectedCharacter_ = 0;
    std::string language_ = "EN";
    engine::Scheduler* scheduler_ = nullptr;
};
