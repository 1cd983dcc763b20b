// A 2D world's frame against bare Box2D doing the same physics, both timed
// in this thread's processor time, in alternating blocks of 8 frames of one
// loop, and reported as "x_bare", the median over the blocks of the world's
// time over the bare one's, beside each side's mean frame ("us_world",
// "us_bare"). Moving boxes leave their broad-phase boxes together every 4
// frames, which costs either side a burst of work; a block of 8 frames holds
// two bursts of each side whatever their phase.
//
// - worldFrame/N: N kinematic asset objects moving linearly, all inside the
//   field for the whole run. The world side is `QVPScreenScene::update` with
//   1/60 s: input, camera, one physics step and the fixed update of every
//   object (its movement, the deletion test, the on-screen test). The bare
//   side sets each body's velocity, steps the same bodies with the same
//   iterations and reads every transform back.
// - restingFrame/N: N dynamic boxes standing in columns on a static ground, so
//   that contacts and the solver run on both sides: the world side's objects
//   follow their bodies and its contact listener sees every contact; the bare
//   side steps and reads the transforms back.
// Needs a display (Xvfb).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "BareBox2DBody.h"
#include "PairedTiming.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/resources/assets/QVModelAsset.h"
#include "objects/QVPObjectAsset.h"
#include "screens/QVPGameFieldCamera.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenScene.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kMetresPerPoint = 0.05f;
constexpr int kIterations = 6;
constexpr float kBoxPoints = 20.0f;
// Far enough that no object of a case ever leaves the field.
constexpr float kFieldMargin = 5000.0f;
// Boxes per column of the resting case; columns stand two box widths apart.
constexpr int kColumnHeight = 10;
const b2Vec2 kGravity(0.0f, -10.0f);
constexpr float kFriction = 0.6f;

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

// A free box that follows its body.
class Crate : public QVPObjectAsset {
public:
    explicit Crate(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
        setCollisionKind(1);
        autorelease();
    }
};

// A square grid a little wider than the boxes, so that no two touch.
engine::Vec2 moverPlace(int i) {
    constexpr int kPerRow = 100;
    return {static_cast<float>(i % kPerRow) * 22.0f, static_cast<float>(i / kPerRow) * 22.0f};
}

// Columns of boxes standing on each other on the ground's top, y = 0.
engine::Vec2 cratePlace(int i) {
    return {static_cast<float>(i / kColumnHeight) * 2.0f * kBoxPoints,
            (static_cast<float>(i % kColumnHeight) + 0.5f) * kBoxPoints};
}

void openWindow() {
    static engine::GLView* view = nullptr;
    if (view) return;
    view = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 1136, 640));
    if (!view) return;
    view->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::EXACT_FIT);
    engine::Director::getInstance()->setOpenGLView(view);
}

// A static ground under the columns, in metres, in either world.
void addGround(b2World& world, int count) {
    b2BodyDef definition;
    b2Body* ground = world.CreateBody(&definition);
    b2PolygonShape top;
    const float half = static_cast<float>(count / kColumnHeight + 2) * 2.0f * kBoxPoints * kMetresPerPoint;
    top.SetAsBox(half, 1.0f, b2Vec2(half - 2.0f, -1.0f), 0.0f);
    ground->CreateFixture(&top, 0.0f);
}

enum class Kind { Movers, Crates };

QVPScreenScene* worldWith(int count, Kind kind) {
    QVModelController* models = QVModelController::shared();
    models->clean();
    auto field = QVModel::makeModel<QVModelScreenScene>("Bench");
    field->keyAttribute()->setValue("Bench", true);
    field->gravityAttribute()->setValue(engine::Vec2(kGravity.x, kGravity.y), true);
    models->addModel(field);
    QVPNavigationController::getInstance()->enterWorld("Bench", QVPNavigationController::kRestoreScores);
    QVPScreenScene* world = QVPScreenScene::create();
    world->retain();
    world->getPhysicsWorld()->SetGravity(kGravity);
    QVPGameplaySettings* gameplay = QVPGameplaySettings::getInstance();
    gameplay->setVelocityScale(1.0f);
    gameplay->setSimulationTimeScale(1.0f);
    gameplay->setGameSpeedMin(0.0f);
    gameplay->setGameSpeedMax(0.0f);
    gameplay->setSidesDeletionThreshold(kFieldMargin);
    gameplay->setBackDeletionThreshold(kFieldMargin);
    // Without friction the columns slide apart, and their boxes off the ground's ends.
    gameplay->setFriction(kFriction);
    if (kind == Kind::Crates) addGround(*world->getPhysicsWorld(), count);
    auto asset = QVModel::makeModel<QVModelAsset>("Box");
    asset->ensureCollisionShape({kBoxPoints, kBoxPoints}, engine::Vec2::ZERO);
    for (int i = 0; i < count; ++i) {
        auto placed = QVModel::makeModel<QVModelObjectAsset>("Box");
        placed->setAsset(asset);
        placed->setPosition(kind == Kind::Movers ? moverPlace(i) : cratePlace(i));
        QVPObjectAsset* object = kind == Kind::Movers ? static_cast<QVPObjectAsset*>(new Mover(placed))
                                                      : static_cast<QVPObjectAsset*>(new Crate(placed));
        world->gameFieldCamera()->addChild(object);
        object->setWorldLayer(world->gameFieldCamera());
        object->initPhysics(world->getPhysicsWorld(), false);
        object->body()->SetType(kind == Kind::Movers ? b2_kinematicBody : b2_dynamicBody);
    }
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    return world;
}

void dropWorld(QVPScreenScene* world) {
    world->release();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    QVPNavigationController::destroyInstance();
    QVModelController::shared()->clean();
}

// Bare Box2D with the same bodies, fixtures and settings as the world's objects.
class BareWorld {
public:
    BareWorld(int count, Kind kind) : kind_(kind) {
        if (kind == Kind::Crates) addGround(world_, count);
        const QVPGameplaySettings* gameplay = QVPGameplaySettings::getInstance();
        for (int i = 0; i < count; ++i) {
            if (kind == Kind::Movers) {
                bodies_.push_back(bareKinematicBox(world_, moverPlace(i), kMetresPerPoint));
                continue;
            }
            b2Body* body = bareKinematicBox(world_, cratePlace(i), kMetresPerPoint);
            body->SetType(b2_dynamicBody);
            b2Fixture* fixture = body->GetFixtureList();
            fixture->SetFriction(gameplay->getFriction());
            fixture->SetRestitution(gameplay->getRestitution());
            bodies_.push_back(body);
        }
        transforms_.resize(bodies_.size());
    }

    void frame() {
        if (kind_ == Kind::Movers)
            for (b2Body* body : bodies_) body->SetLinearVelocity(b2Vec2(32.0f * kMetresPerPoint, 0.0f));
        world_.Step(kStep, kIterations, kIterations);
        for (std::size_t i = 0; i < bodies_.size(); ++i) transforms_[i] = bodies_[i]->GetTransform();
        benchmark::DoNotOptimize(transforms_.data());
    }

    const b2World& physics() const { return world_; }

private:
    Kind kind_;
    b2World world_{kGravity};
    std::vector<b2Body*> bodies_;
    std::vector<b2Transform> transforms_;
};

constexpr int kFramesPerBlock = 8;

void worldAgainstBare(benchmark::State& state, Kind kind) {
    openWindow();
    const int count = static_cast<int>(state.range(0));
    QVPScreenScene* world = worldWith(count, kind);
    BareWorld bare(count, kind);
    PairedTiming timing;
    timeAlternatingBlocks(state, timing, kFramesPerBlock, [&] { world->update(kStep); }, [&] { bare.frame(); });
    timing.report(state, "x_bare", "us", 1e6, "world", "bare", kFramesPerBlock);
    // Both sides must end with the same bodies touching alike.
    const b2World& physics = *world->getPhysicsWorld();
    state.counters["bodies_world"] = physics.GetBodyCount();
    state.counters["contacts_world"] = physics.GetContactCount();
    state.counters["bodies_bare"] = bare.physics().GetBodyCount();
    state.counters["contacts_bare"] = bare.physics().GetContactCount();
    dropWorld(world);
}

void worldFrame(benchmark::State& state) { worldAgainstBare(state, Kind::Movers); }
void restingFrame(benchmark::State& state) { worldAgainstBare(state, Kind::Crates); }

}  // namespace

// The reported time is the world's frame; the iteration count is of blocks.
BENCHMARK(worldFrame)->Arg(100)->Arg(1000)->Arg(10000)->MinTime(2.0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(restingFrame)->Arg(1000)->MinTime(2.0)->UseManualTime()->Unit(benchmark::kMicrosecond);
