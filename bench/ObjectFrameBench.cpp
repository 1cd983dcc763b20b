// The frame of 1,000 linear-moving asset objects outside any world against
// bare Box2D doing the same work. The object side runs every object's update
// (which sets its body's velocity and reads its position back) and one
// physics step; the bare side sets the same velocities, steps the same bodies
// and reads the positions back. Each iteration times a block of frames of
// each side, one after the other, in this thread's processor time; "x_bare"
// is the median over the iterations of the object side's time over the bare
// side's.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "BareBox2DBody.h"
#include "PairedTiming.h"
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

class ObjectSide {
public:
    ObjectSide() {
        QVPGameplaySettings::getInstance()->setVelocityScale(1.0f);
        auto asset = QVModel::makeModel<QVModelAsset>("Box");
        asset->ensureCollisionShape({20, 20}, engine::Vec2::ZERO);
        for (int i = 0; i < kObjects; ++i) {
            auto placed = QVModel::makeModel<QVModelObjectAsset>("Box");
            placed->setAsset(asset);
            placed->setPosition(placeOf(i));
            auto* mover = new Mover(placed);
            mover->initPhysics(&world_, true);
            mover->body()->SetType(b2_kinematicBody);
            movers_.push_back(mover);
        }
    }
    ~ObjectSide() {
        for (Mover* mover : movers_) mover->release();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    void frame() {
        for (Mover* mover : movers_) mover->update(kStep);
        world_.Step(kStep, 8, 3);
    }

private:
    b2World world_{b2Vec2(0.0f, 0.0f)};
    std::vector<Mover*> movers_;
};

class BareSide {
public:
    BareSide() {
        for (int i = 0; i < kObjects; ++i) bodies_.push_back(bareKinematicBox(world_, placeOf(i), 0.05f));
        positions_.resize(kObjects);
    }

    void frame() {
        for (b2Body* body : bodies_) body->SetLinearVelocity(b2Vec2(1.0f * 0.05f * 32.0f, 0.5f * 0.05f * 32.0f));
        world_.Step(kStep, 8, 3);
        for (int i = 0; i < kObjects; ++i) positions_[i] = bodies_[i]->GetPosition();
        benchmark::DoNotOptimize(positions_.data());
    }

private:
    b2World world_{b2Vec2(0.0f, 0.0f)};
    std::vector<b2Body*> bodies_;
    std::vector<b2Vec2> positions_;
};

void assetObjectFrame(benchmark::State& state) {
    constexpr int kFramesPerBlock = 4;
    QVModelController::shared()->clean();
    {
        ObjectSide objects;
        BareSide bare;
        PairedTiming timing;
        timeAlternatingBlocks(state, timing, kFramesPerBlock, [&] { objects.frame(); }, [&] { bare.frame(); });
        timing.report(state, "x_bare", "us", 1e6, "objects", "bare", kFramesPerBlock);
    }
    QVModelController::shared()->clean();
}

}  // namespace

// The reported time is the object side's frame.
BENCHMARK(assetObjectFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
