// The sample game's 3D scene ("Sample World") against its 2D world
// ("Meadow"), whole frames of the director's loop in a window of 640 x 360
// with a fixed frame time of 1/60 s, as the player runs them headless.
//
// Each repetition enters the 2D world, lets a few frames settle, times a
// block of frames, then does the same in the 3D scene. Both sides are timed
// alike: wall-clock time per frame from the start of the update to the end of
// the buffer swap, which waits for the software rasterizer's threads, and the
// median frame of each side over all its blocks. "x_2d_world" is the 3D
// scene's median frame over the 2D world's, both of one run, alternated so
// that they meet the same moments of a shared machine; the reported time is
// the 3D scene's frame. Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "QVSampleGame.h"
#include "app/QVPAppDelegate.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "model/QVArchivePassword.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/resources/media/QVModelAtlas.h"
#include "model/resources/media/QVModelFont.h"
#include "screens/QVPScreenScene.h"
#include "screens/QVPScreenUiController.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptRuntime.h"
#include "script/api/QVScriptClassTable.h"
#include "world3d/QVScreenScene3D.h"

namespace {

constexpr int kSettleFrames = 5;
constexpr int kTimedFrames = 20;

using Clock = std::chrono::steady_clock;

// The sample written into a folder of its own, loaded as the player loads it
// (models, atlases, fonts, script context), in a window of 640 x 360.
class SampleGame {
public:
    SampleGame() {
        setenv("QV_FIXED_FRAME_TIME", "0.016666668", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char pattern[] = "/tmp/qvframebench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        folder_ = pattern;
        QVSampleGame::write(folder_);
        std::filesystem::current_path(folder_);
        view_ = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 640, 360));
        if (!view_) return;
        engine::Director::getInstance()->setOpenGLView(view_);
        load();
        delegate_.setScriptContextFactory(
            []() -> std::unique_ptr<QVApplicationScript> { return createApplicationScriptContext(); });
        delegate_.createScriptContext();
        delegate_.setupScreen();
        QVScreenScene3D::installWorldCreator();
        QVPScreenScene::installWorldSceneCreator();
    }

    ~SampleGame() {
        QVPScreenUiController::destroyInstance();
        delegate_.dropScriptContext();
        QVModelController::shared()->clean();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool ok() const { return view_ && world_ && scene_; }

    void enterWorld() { QVPScreenUiController::getInstance()->runWorld2D(world_); }
    void enterScene() { QVPScreenUiController::getInstance()->navigateTo(scene_); }

private:
    void load() {
        QVModelController* models = QVModelController::shared();
        const std::string password = QVArchivePassword::scrambled();
        models->setArchiveMode(true);
        models->openDataArchive("data/data.pkg", password);
        models->clean();
        while (!models->loadNextFromArchive(password)) {
        }
        models->closeArchive();
        for (const auto& atlas : models->getModels<QVModelAtlas>())
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas->framesPath());
        for (const auto& font : models->getModels<QVModelFont>()) font->createLabel();
        for (const auto& node : models->getModels<QVNodeScene>())
            if (node->name() == "Meadow") world_ = node;
        for (const auto& scene : models->getModels<QVModelScene>())
            if (scene->name() == "Sample World") scene_ = scene;
    }

    std::filesystem::path folder_;
    engine::GLView* view_ = nullptr;
    QVPAppDelegate delegate_;
    std::shared_ptr<QVNodeScene> world_;
    std::shared_ptr<QVModelScene> scene_;
};

std::unique_ptr<SampleGame>& sampleInstance() {
    static std::unique_ptr<SampleGame> game;
    return game;
}

// Settles, then appends the wall-clock seconds of each timed frame.
void timeFrames(std::vector<double>& seconds) {
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < kSettleFrames; ++frame) director->mainLoop();
    for (int frame = 0; frame < kTimedFrames; ++frame) {
        const Clock::time_point start = Clock::now();
        director->mainLoop();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void sample3DSceneFrame(benchmark::State& state) {
    std::unique_ptr<SampleGame>& game = sampleInstance();
    if (!game) game = std::make_unique<SampleGame>();
    if (!game->ok()) return state.SkipWithError("no window or no sample scenes");
    std::vector<double> world;
    std::vector<double> scene;
    for (auto _ : state) {
        game->enterWorld();
        timeFrames(world);
        game->enterScene();
        const std::size_t first = scene.size();
        timeFrames(scene);
        double block = 0.0;
        for (std::size_t i = first; i < scene.size(); ++i) block += scene[i];
        state.SetIterationTime(block / kTimedFrames);
    }
    state.counters["ms_3d"] = median(scene) * 1e3;
    state.counters["ms_2d_world"] = median(world) * 1e3;
    state.counters["x_2d_world"] = median(scene) / median(world);
}

}  // namespace

BENCHMARK(sample3DSceneFrame)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// The script engine must be shut down before the process exits.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sampleInstance().reset();
    QVScriptRuntime::shutDown();
    return 0;
}
