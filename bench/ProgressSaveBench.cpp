// What a save of progress costs the frame. The background side is what a
// running 3D world does every 30 s of play when something changed: the store
// is brought up to date and serialised on the main thread, and written,
// flushed to disk and renamed on the store's writer thread. The waiting side
// is the plain save, which does all of it before it returns. Each iteration
// changes the scripts' settings, saves once each way and waits for the writer
// outside the timing, so each background save finds it idle. The store holds
// a game's worth of progress (inventory, characters, screen counters and a
// settings text of about 2 KB) in a temporary data home.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "PairedTiming.h"
#include "app/QVPSettingsController.h"
#include "app/QVSettingsScript.h"
#include "engine/base/Director.h"
#include "engine/platform/UserDefault.h"

namespace {

class SettingsText : public QVSettingsScript {
public:
    std::optional<std::string> settingsToJson() override { return text; }
    void jsonToSettings(const std::string&) override {}
    void resetSettings() override {}
    std::string text;
};

class ScratchDataHome {
public:
    ScratchDataHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        ::setenv("XDG_DATA_HOME", path_.c_str(), 1);
    }
    ~ScratchDataHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

void fillProgress(QVPSettingsController& settings, engine::UserDefault& store) {
    for (std::uint32_t character = 0; character < 12; ++character) settings.unlockCharacter(character);
    for (int screen = 0; screen < 60; ++screen)
        store.setIntegerForKey(("ScreenPlayed-Level_" + std::to_string(screen)).c_str(), screen);
}

std::string settingsText(int revision) {
    std::string text = "{\"revision\":" + std::to_string(revision);
    for (int entry = 0; entry < 80; ++entry) text += ",\"level" + std::to_string(entry) + "Best\":" + std::to_string(entry * 37);
    return text + "}";
}

void BM_ProgressSaveInTheFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ScratchDataHome home;
    engine::UserDefault::destroyInstance();
    std::atomic<bool> loaded{true};
    SettingsText script;
    QVPSettingsController::setLoadingFinishedFlag(&loaded);
    QVPSettingsController::setScript(&script);
    QVPSettingsController* settings = QVPSettingsController::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    fillProgress(*settings, *store);
    PairedTiming timing;
    double slowestBackground = 0.0;
    int revision = 0;
    for (auto _ : state) {
        script.text = settingsText(++revision);
        Clock::time_point start = Clock::now();
        settings->saveInBackground();
        const double background = std::chrono::duration<double>(Clock::now() - start).count();
        slowestBackground = std::max(slowestBackground, background);
        state.PauseTiming();
        store->waitForBackgroundWrite();
        state.ResumeTiming();

        script.text = settingsText(++revision);
        start = Clock::now();
        settings->save();
        timing.add(background, std::chrono::duration<double>(Clock::now() - start).count());
    }
    timing.report(state, "x_waiting", "us", 1e6, "background", "waiting");
    state.counters["us_background_max"] = slowestBackground * 1e6;
    QVPSettingsController::destroyInstance();
    QVPSettingsController::setScript(nullptr);
    QVPSettingsController::setLoadingFinishedFlag(nullptr);
    engine::UserDefault::resetStore();
    engine::Director::destroyInstance();
}

}  // namespace

BENCHMARK(BM_ProgressSaveInTheFrame)->Iterations(200);
