// The player's cost of a 3D frame: whole frames of the director's loop in a
// window of 640 x 360 with a fixed frame time of 1/60 s, as the player runs
// them headless under Mesa's software OpenGL, on a fixed road scene of the
// benchmark's own (below), not on the sample game, which changes with the game.
//
// The scene is the sample's 3D scene as it was before its content was made
// cheap for a software renderer: a 30 x 60 ground and a road of three
// sections (two strips and a tunnel) whose tiles are 64-pixel pictures, no
// haze, a stack of two textured crates and a rock, a sun casting shadows, a
// point light and a spot light, seen by a still camera. A second copy of it
// has what the sample did to its content since: 16-pixel tiles and haze (fog
// from 1500 to 3000 units, nothing drawn past it). Each iteration enters the
// fixed scene, lets a few frames settle and times a block of frames, then
// does the same in the hazy copy, so that both meet the same moments of a
// shared machine.
//
// Each frame is timed from the start of the update to the end of the buffer
// swap, which waits for the software rasterizer's threads, in wall-clock time
// and in the processor time of the whole process (the rasterizer's threads
// included). Counters, the medians over all timed frames: "ms_wall" and
// "ms_cpu" of the fixed scene (the reported time is its wall-clock frame),
// "ms_wall_hazy" and "ms_cpu_hazy" of the hazy copy. Mesa's rasterizer runs
// kRasterizerThreads threads whatever the machine, so that runs on different
// cores compare; pin the run to as many cores (`taskset -c 6,7`). Needs a
// display (Xvfb).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QVGameBuilder.h"
#include "QVMeshGeometry.h"
#include "QVShaderSources.h"
#include "QVStartupScripts.h"
#include "app/QVPAppDelegate.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "model/QVArchivePassword.h"
#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntityGround.h"
#include "model/components/entities/QVModelEntityPointLight.h"
#include "model/components/entities/QVModelEntitySpotLight.h"
#include "model/components/entities/QVModelLevelBorder.h"
#include "model/components/entities/QVModelLevelPath.h"
#include "model/components/entities/QVModelLightSun.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/references/QVAttributeMesh.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelAtlas.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/QVModelMesh.h"
#include "screens/QVPScreenScene.h"
#include "screens/QVPScreenUiController.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptRuntime.h"
#include "script/api/QVScriptClassTable.h"
#include "world3d/QVScreenScene3D.h"

namespace {

constexpr int kSettleFrames = 5;
constexpr int kTimedFrames = 20;
constexpr const char* kRasterizerThreads = "2";
constexpr const char* kFixedScene = "Bench Road";
constexpr const char* kHazyScene = "Bench Road Hazy";

using Clock = std::chrono::steady_clock;

// What the sample changed in its content to make it cheap to draw in software.
struct Content {
    const char* name;
    int tile;
    bool haze;
};

// The pictures' frames scale with their tiles, so both copies show the same pattern.
QVMediaImage tile(int side, QVMediaImage::Colour fill, QVMediaImage::Colour border, int borderAt64) {
    return QVMediaImage::framed(side, side, fill, border, std::max(1, borderAt64 * side / 64));
}

// The road scene of the benchmark, written by code so that it stays what it is.
class RoadScene {
public:
    RoadScene(QVGameBuilder& game, const Content& content) : game_(game) {
        scene_ = QVModel::makeModel<QVModelScene>(content.name);
        scene_->backgroundColorAttribute()->setValue(engine::Color4F(40.0f, 90.0f, 160.0f, 255.0f), true);
        scene_->scenesRandomizedAttribute()->setValue(false, true);
        scene_->gravityAttribute()->setValue(engine::Vec3(0.0f, -9.8f, 0.0f), true);
        const std::string name = content.name;
        auto camera = made<QVModelCamera>("Camera");
        camera->setPosition(engine::Vec3(0.0f, 4.0f, 10.0f));
        camera->setRotation(engine::Vec3(-20.0f, 0.0f, 0.0f));
        camera->setProjection("kPerspective");
        if (content.haze) {
            scene_->attributeAs<QVAttributeBool>("Fog")->setValue(true, true);
            scene_->attributeAs<QVAttributeFloat>("Fog Start Distance")->setValue(1500.0f, true);
            scene_->attributeAs<QVAttributeFloat>("Fog End Distance")->setValue(3000.0f, true);
            camera->attributeAs<QVAttributeFloat>("Render Distance")->setValue(3000.0f, true);
        }
        scene_->appendChild(camera);
        addThings(name);
        addLights();
        addRoad(name, content.tile);
        game_.addModel(scene_);
    }

    const std::shared_ptr<QVModelScene>& scene() const { return scene_; }

private:
    template <typename Model>
    std::shared_ptr<Model> made(const std::string& name) {
        auto model = QVModel::makeModel<Model>(name);
        game_.addModel(model);
        return model;
    }

    std::shared_ptr<QVModelComponentAnimation3D> meshOf(const std::string& name, const std::string& extension,
                                                        QVMeshGeometry geometry) {
        auto mesh = made<QVModelMesh>(name);
        mesh->attributeAs<QVAttributeString>("Extension")->setValue(extension, true);
        game_.writer().media().setMesh(*mesh, std::move(geometry));
        auto component = made<QVModelComponentAnimation3D>("Mesh");
        component->attributeAs<QVAttributeMesh>("Mesh")->setModel(mesh);
        return component;
    }

    std::shared_ptr<QVModelEntityAsset> placed(const std::string& name, const std::shared_ptr<QVModelAsset>& asset,
                                               const engine::Vec3& position) {
        auto entity = QVModel::makeModel<QVModelEntityAsset>(name, asset);
        entity->setPosition(position);
        game_.addModel(entity);
        return entity;
    }

    // Two stacked crates and a rough boulder beside them.
    void addThings(const std::string& name) {
        auto crate = made<QVModelAssetObstacle>(name + " Crate");
        auto cube = meshOf(name + " Crate Mesh", "pack_mesh", QVMeshGeometry::box(1, 1, 1));
        cube->attributeAs<QVAttributeSprite>("Texture")
            ->setSprite(game_.addPicture(name + " Crate Texture", tile(64, {150, 100, 50, 255}, {90, 60, 30, 255}, 6)));
        crate->appendChild(cube);
        auto stack = placed("Crate Stack", crate, engine::Vec3(0.0f, 0.0f, 0.0f));
        stack->appendChild(placed("Top Crate", crate, engine::Vec3(0.0f, 1.0f, 0.0f)));
        scene_->appendChild(stack);

        QVMeshGeometry boulder = QVMeshGeometry::box(1.2f, 0.8f, 1.0f);
        const auto stride = static_cast<std::size_t>(boulder.vertexSizeInFloats());
        for (std::size_t v = 0; v < boulder.vertices.size(); v += stride)
            if (boulder.vertices[v + 1] > 0) {
                boulder.vertices[v] *= 0.6f;
                boulder.vertices[v + 2] *= 0.7f;
            }
        auto rock = made<QVModelAssetObstacle>(name + " Rock");
        rock->appendChild(meshOf(name + " Rock Mesh", "obj", std::move(boulder)));
        scene_->appendChild(placed("Rock", rock, engine::Vec3(2.0f, 0.0f, 0.0f)));
    }

    void addLights() {
        auto sun = made<QVModelLightSun>("Sun");
        sun->setRotation(engine::Vec3(-60.0f, 30.0f, 0.0f));
        scene_->appendChild(sun);
        auto red = made<QVModelEntityPointLight>("Red Light");
        red->setPosition(engine::Vec3(-2.0f, 1.5f, 1.0f));
        red->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(255.0f, 40.0f, 40.0f, 255.0f), true);
        red->attributeAs<QVAttributeFloat>("Intensity")->setValue(2.0f, true);
        red->attributeAs<QVAttributeFloat>("Range")->setValue(4.0f, true);
        scene_->appendChild(red);
        auto spot = made<QVModelEntitySpotLight>("Spot Light");
        spot->setPosition(engine::Vec3(2.0f, 4.0f, 0.0f));
        spot->setRotation(engine::Vec3(-90.0f, 0.0f, 0.0f));
        spot->attributeAs<QVAttributeFloat>("Cut Off Angle")->setValue(30.0f, true);
        scene_->appendChild(spot);
    }

    std::shared_ptr<QVModelLevelBorder> border(int type, int index, const engine::Vec3& position, float turn,
                                               const std::string& shape) {
        auto border = made<QVModelLevelBorder>("");
        border->attributeAs<QVAttributeInt>("Border Type")->setValue(type, true);
        border->attributeAs<QVAttributeInt>("Border Index")->setValue(index, true);
        border->attributeAs<QVAttributeStringList>("Draw Shape")->setValue(shape, true);
        border->setPosition(position);
        border->setRotation(engine::Vec3(0.0f, turn, 0.0f));
        return border;
    }

    // Three sections of 20 units, the second bending 20 degrees, the third a
    // tunnel, on a 30 x 60 ground just under the road.
    void addRoad(const std::string& name, int side) {
        auto asphalt = game_.addPicture(name + " Road Texture", tile(side, {70, 70, 80, 255}, {200, 180, 40, 255}, 4));
        struct Section {
            const char* name;
            float sideways;
            float turn;
            const char* endShape;
        };
        const Section sections[] = {
            {"Start", 0.0f, 0.0f, "kStrip"}, {"Bend", -4.0f, 20.0f, "kStrip"}, {"Tunnel", 2.0f, -10.0f, "kCubeInside"}};
        for (const Section& each : sections) {
            auto section = made<QVModelLevelSection>(each.name);
            section->initSectionAttribute()->setValue(&each == &sections[0], true);
            section->appendChild(border(0, 0, engine::Vec3(0, 0, 0), 0.0f, "kStrip"));
            section->appendChild(border(1, 255, engine::Vec3(each.sideways, 0, -20.0f), each.turn, each.endShape));
            auto road = made<QVModelLevelPath>(std::string(each.name) + " Road");
            road->attributeAs<QVAttributeSprite>("Texture")->setSprite(asphalt);
            road->attributeAs<QVAttributeBool>("Physics")->setValue(true, true);
            section->appendChild(road);
            scene_->appendChild(section);
        }
        auto ground = made<QVModelEntityGround>("Ground");
        ground->attributeAs<QVAttributeSprite>("Texture")
            ->setSprite(game_.addPicture(name + " Ground Texture", tile(side, {60, 120, 50, 255}, {40, 90, 35, 255}, 8)));
        ground->attributeAs<QVAttributeFloat>("Width")->setValue(30.0f, true);
        ground->attributeAs<QVAttributeFloat>("Length")->setValue(60.0f, true);
        ground->setPosition(engine::Vec3(0.0f, -0.05f, 0.0f));
        scene_->appendChild(ground);
    }

    QVGameBuilder& game_;
    std::shared_ptr<QVModelScene> scene_;
};

// A game of a menu and the two road scenes, written into a folder of its own
// and loaded as the player loads a game (models, atlases, fonts, script
// context), in a window of 640 x 360.
class BenchGame {
public:
    BenchGame() {
        setenv("QV_FIXED_FRAME_TIME", "0.016666668", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Read once, when GL starts.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("LP_NUM_THREADS", kRasterizerThreads, 1);
        char pattern[] = "/tmp/qvframebench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        folder_ = pattern;
        write();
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

    ~BenchGame() {
        QVPScreenUiController::destroyInstance();
        delegate_.dropScriptContext();
        QVModelController::shared()->clean();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool ok() const { return view_ && fixed_ && hazy_; }

    void enterFixed() { QVPScreenUiController::getInstance()->navigateTo(fixed_); }
    void enterHazy() { QVPScreenUiController::getInstance()->navigateTo(hazy_); }

private:
    void write() {
        QVGameBuilder game("QV Frame Bench");
        auto menu = game.addScreen("Menu", "QVPScreenMainMenu");
        RoadScene(game, {kFixedScene, 64, false});
        RoadScene(game, {kHazyScene, 16, true});
        game.startWith(*menu);
        game.write(folder_, QVGameStorage::Archive);
        QVStartupScripts::write(folder_);
        QVShaderSources::write(folder_);
    }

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
        for (const auto& scene : models->getModels<QVModelScene>()) {
            if (scene->name() == kFixedScene) fixed_ = scene;
            if (scene->name() == kHazyScene) hazy_ = scene;
        }
    }

    std::filesystem::path folder_;
    engine::GLView* view_ = nullptr;
    QVPAppDelegate delegate_;
    std::shared_ptr<QVModelScene> fixed_;
    std::shared_ptr<QVModelScene> hazy_;
};

std::unique_ptr<BenchGame>& gameInstance() {
    static std::unique_ptr<BenchGame> game;
    return game;
}

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct FrameTimes {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// Settles, then appends each timed frame's wall-clock and processor seconds;
// returns the block's wall-clock seconds.
double timeFrames(FrameTimes& times) {
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < kSettleFrames; ++frame) director->mainLoop();
    double block = 0.0;
    for (int frame = 0; frame < kTimedFrames; ++frame) {
        const Clock::time_point start = Clock::now();
        const double cpuStart = processSeconds();
        director->mainLoop();
        const double cpu = processSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        times.wall.push_back(wall);
        times.cpu.push_back(cpu);
        block += wall;
    }
    return block;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void sample3DSceneFrame(benchmark::State& state) {
    std::unique_ptr<BenchGame>& game = gameInstance();
    if (!game) game = std::make_unique<BenchGame>();
    if (!game->ok()) return state.SkipWithError("no window or no bench scenes");
    FrameTimes fixed;
    FrameTimes hazy;
    for (auto _ : state) {
        game->enterFixed();
        state.SetIterationTime(timeFrames(fixed) / kTimedFrames);
        game->enterHazy();
        timeFrames(hazy);
    }
    state.counters["ms_wall"] = median(fixed.wall) * 1e3;
    state.counters["ms_cpu"] = median(fixed.cpu) * 1e3;
    state.counters["ms_wall_hazy"] = median(hazy.wall) * 1e3;
    state.counters["ms_cpu_hazy"] = median(hazy.cpu) * 1e3;
}

}  // namespace

BENCHMARK(sample3DSceneFrame)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// The script engine must be shut down before the process exits.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gameInstance().reset();
    QVScriptRuntime::shutDown();
    return 0;
}
