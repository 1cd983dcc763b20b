// A 2D world frame of linear-moving asset objects (their updates plus one
// physics step) against bare Box2D doing the same work: setting the same
// velocities, stepping and reading the positions back.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "BareBox2DBody.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "model/QVModelController.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/resources/assets/QVModelAsset.h"
#include "objects/QVPObjectAsset.h"
#include "screens/QVPGameplaySettings.h"

namespace {

constexpr int kObjects = 1000;
constexpr float kStep = 1.0f / 60.0f;

class Mover : public QVPObjectAsset {
public:
    explicit Mover(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
        setCollisionKind(1);
        setLinearMovement(true);
        setVelocity({1.0f, 0.5f});
    }
};

engine::Vec2 placeOf(int i) { return {static_cast<float>(i % 40) * 30.0f, static_cast<float>(i / 40) * 30.0f}; }

void assetObjectFrame(benchmark::State& state) {
    QVModelController::shared()->clean();
    QVPGameplaySettings::getInstance()->setVelocityScale(1.0f);
    auto asset = QVModel::makeModel<QVModelAsset>("Box");
    asset->ensureCollisionShape({20, 20}, engine::Vec2::ZERO);
    b2World world(b2Vec2(0.0f, 0.0f));
    std::vector<Mover*> movers;
    for (int i = 0; i < kObjects; ++i) {
        auto placed = QVModel::makeModel<QVModelObjectAsset>("Box");
        placed->setAsset(asset);
        placed->setPosition(placeOf(i));
        auto* mover = new Mover(placed);
        mover->initPhysics(&world, true);
        mover->body()->SetType(b2_kinematicBody);
        movers.push_back(mover);
    }
    for (auto _ : state) {
        for (Mover* mover : movers) mover->update(kStep);
        world.Step(kStep, 8, 3);
    }
    for (Mover* mover : movers) mover->release();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    QVModelController::shared()->clean();
}

void bareBox2DFrame(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, 0.0f));
    std::vector<b2Body*> bodies;
    for (int i = 0; i < kObjects; ++i) bodies.push_back(bareKinematicBox(world, placeOf(i), 0.05f));
    std::vector<b2Vec2> positions(kObjects);
    for (auto _ : state) {
        for (b2Body* body : bodies) body->SetLinearVelocity(b2Vec2(1.0f * 0.05f * 32.0f, 0.5f * 0.05f * 32.0f));
        world.Step(kStep, 8, 3);
        for (int i = 0; i < kObjects; ++i) positions[i] = bodies[i]->GetPosition();
        benchmark::DoNotOptimize(positions.data());
    }
}

}  // namespace

BENCHMARK(assetObjectFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareBox2DFrame)->Unit(benchmark::kMicrosecond);
