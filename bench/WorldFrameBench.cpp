// A 2D world's frame (update with 1/60 s: input, camera, one physics step and
// the fixed update of every object, deletion test included) with N moving
// physics objects, against a bare Box2D world stepping the same bodies and
// reading their transforms back. "x_bare" is the world's processor time per
// frame over the bare one's, both measured in the same run. Needs a display (Xvfb).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <ctime>
#include <memory>
#include <vector>

#include "BareBox2DBody.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/resources/assets/QVModelAsset.h"
#include "objects/QVPObjectAsset.h"
#include "screens/QVPGameFieldCamera.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenScene.h"

namespace {

// Processor time of this thread: the machine's other load does not count.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
constexpr float kStep = 1.0f / 60.0f;
constexpr float kMetresPerPoint = 0.05f;

// Moves right at a constant velocity on a kinematic body, as linear movers do.
class Mover : public QVPObjectAsset {
public:
    explicit Mover(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
        setCollisionKind(1);
        setLinearMovement(true);
        setVelocity({1.0f, 0.0f});
        autorelease();
    }
};

engine::Vec2 placeOf(int i) { return {static_cast<float>(i % 40) * 25.0f, static_cast<float>(i / 40) * 20.0f}; }

void openWindow() {
    static engine::GLView* view = nullptr;
    if (view) return;
    view = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 1136, 640));
    if (!view) return;
    view->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::EXACT_FIT);
    engine::Director::getInstance()->setOpenGLView(view);
}

QVPScreenScene* worldWithMovers(int count) {
    QVModelController* models = QVModelController::shared();
    models->clean();
    auto field = QVModel::makeModel<QVModelScreenScene>("Bench");
    field->keyAttribute()->setValue("Bench", true);
    models->addModel(field);
    QVPNavigationController::getInstance()->enterWorld("Bench", QVPNavigationController::kRestoreScores);
    QVPScreenScene* world = QVPScreenScene::create();
    world->retain();
    QVPGameplaySettings* gameplay = QVPGameplaySettings::getInstance();
    gameplay->setVelocityScale(1.0f);
    gameplay->setSimulationTimeScale(1.0f);
    gameplay->setGameSpeedMin(0.0f);
    gameplay->setGameSpeedMax(0.0f);
    auto asset = QVModel::makeModel<QVModelAsset>("Box");
    asset->ensureCollisionShape({20, 20}, engine::Vec2::ZERO);
    for (int i = 0; i < count; ++i) {
        auto placed = QVModel::makeModel<QVModelObjectAsset>("Box");
        placed->setAsset(asset);
        placed->setPosition(placeOf(i));
        auto* mover = new Mover(placed);
        world->gameFieldCamera()->addChild(mover);
        mover->setWorldLayer(world->gameFieldCamera());
        mover->initPhysics(world->getPhysicsWorld(), false);
        mover->body()->SetType(b2_kinematicBody);
    }
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    return world;
}

// Seconds per frame of bare Box2D doing the same work for that many frames.
double bareFrameSeconds(int count, std::int64_t frames) {
    b2World world(b2Vec2(0.0f, -50.0f));
    std::vector<b2Body*> bodies;
    for (int i = 0; i < count; ++i) bodies.push_back(bareKinematicBox(world, placeOf(i), kMetresPerPoint));
    std::vector<b2Transform> transforms(bodies.size());
    const double start = threadSeconds();
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        for (b2Body* body : bodies) body->SetLinearVelocity(b2Vec2(32.0f * kMetresPerPoint, 0.0f));
        world.Step(kStep, 6, 6);
        for (std::size_t i = 0; i < bodies.size(); ++i) transforms[i] = bodies[i]->GetTransform();
        benchmark::DoNotOptimize(transforms.data());
    }
    return (threadSeconds() - start) / static_cast<double>(frames);
}

void worldFrame(benchmark::State& state) {
    openWindow();
    const int count = static_cast<int>(state.range(0));
    QVPScreenScene* world = worldWithMovers(count);
    std::int64_t frames = 0;
    const double start = threadSeconds();
    for (auto _ : state) {
        world->update(kStep);
        ++frames;
    }
    const double worldSeconds = (threadSeconds() - start) / static_cast<double>(frames);
    state.counters["x_bare"] = worldSeconds / bareFrameSeconds(count, frames);
    world->release();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    QVPNavigationController::destroyInstance();
    QVModelController::shared()->clean();
}

}  // namespace

BENCHMARK(worldFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
