// A 2D light among 80 occluding boxes against bare Box2D. The light side
// runs the light's update, which rebuilds its lit polygon from a query of its
// square and a ray cast towards every corner of every box found; the bare
// side does the same queries and ray casts in a world of the same boxes.
// Each iteration times a block of frames of each side, one after the other,
// in this thread's processor time; "x_bare" is the median over the
// iterations of the light side's time over the bare side's.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PairedTiming.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectLight.h"
#include "objects/QVPObjectAssetLight.h"
#include "screens/QVPGameplaySettings.h"

namespace {

constexpr int kOccluders = 80;
constexpr float kRadius = 8.0f;
const b2Vec2 kCentre(10.0f, 10.0f);

class Occluder : public QVPObjectAsset {
public:
    explicit Occluder(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {}
    bool occludesLight() const override { return true; }
};

// Boxes on a ring around the light, all within its square.
b2Vec2 placeOf(int i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kOccluders;
    const float distance = 2.0f + static_cast<float>(i % 5);
    return kCentre + b2Vec2(std::cos(angle) * distance, std::sin(angle) * distance);
}

void addBoxes(b2World& world, const std::vector<QVPObject*>& owners) {
    b2PolygonShape box;
    box.SetAsBox(0.2f, 0.2f);
    for (int i = 0; i < kOccluders; ++i) {
        b2BodyDef def;
        def.position = placeOf(i);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.userData.pointer = owners.empty() ? 0 : reinterpret_cast<uintptr_t>(owners[static_cast<size_t>(i)]);
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
}

constexpr int kFramesPerBlock = 8;

class KeepAll : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixtures.size() < kOccluders) fixtures.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> fixtures;
};

class Closest : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture*, const b2Vec2& p, const b2Vec2&, float fraction) override {
        point = p;
        return fraction;
    }
    b2Vec2 point;
};

// The bare frame, `kFramesPerBlock` times.
void bareBlock(b2World& world, std::vector<b2Vec2>& hits) {
    for (int frame = 0; frame < kFramesPerBlock; ++frame) {
        KeepAll near;
        near.fixtures.reserve(kOccluders);
        world.QueryAABB(&near, b2AABB{kCentre - b2Vec2(0.05f, 0.05f), kCentre + b2Vec2(0.05f, 0.05f)});
        KeepAll around;
        around.fixtures.reserve(kOccluders);
        world.QueryAABB(&around, b2AABB{kCentre - b2Vec2(kRadius, kRadius), kCentre + b2Vec2(kRadius, kRadius)});
        hits.clear();
        for (b2Fixture* fixture : around.fixtures) {
            const auto* box = static_cast<const b2PolygonShape*>(fixture->GetShape());
            for (int j = 0; j < box->m_count; ++j) {
                b2Vec2 d = fixture->GetBody()->GetWorldPoint(box->m_vertices[j]) - kCentre;
                d.Normalize();
                Closest ray;
                world.RayCast(&ray, kCentre, kCentre + kRadius * d);
                hits.push_back(ray.point);
            }
        }
        benchmark::DoNotOptimize(hits.data());
    }
}

void lightFrame(benchmark::State& state) {
    QVModelController::shared()->clean();
    QVPGameplaySettings::getInstance()->setSidesDeletionThreshold(2000.0f);
    QVPGameplaySettings::getInstance()->setBackDeletionThreshold(2000.0f);
    b2World world(b2Vec2(0.0f, 0.0f));
    auto placed = QVModel::makeModel<QVModelObjectAsset>("Box");
    std::vector<QVPObject*> owners;
    for (int i = 0; i < kOccluders; ++i) owners.push_back(new Occluder(placed));
    addBoxes(world, owners);
    auto model = QVModel::makeModel<QVModelObjectLight>("Lamp");
    model->radiusAttribute()->setValue(kRadius, true);
    model->castShadowAttribute()->setValue(true, true);
    engine::Node* layer = engine::Node::create();
    layer->retain();
    auto* light = static_cast<QVPObjectAssetLight*>(QVPObjectAsset::create(model));
    layer->addChild(light);
    light->setPosition(kCentre.x * 20.0f, kCentre.y * 20.0f);
    light->setWorldLayer(layer);
    light->initPhysics(&world, true);
    b2World bareWorld(b2Vec2(0.0f, 0.0f));
    addBoxes(bareWorld, {});
    std::vector<b2Vec2> hits;
    hits.reserve(1024);
    PairedTiming timing;
    for (auto _ : state) {
        const double start = threadSeconds();
        for (int frame = 0; frame < kFramesPerBlock; ++frame) {
            light->update(1.0f / 60.0f);
            benchmark::DoNotOptimize(light->outputCount());
        }
        const double middle = threadSeconds();
        bareBlock(bareWorld, hits);
        const double end = threadSeconds();
        timing.add(middle - start, end - middle);
        state.SetIterationTime((middle - start) / kFramesPerBlock);
    }
    timing.report(state, "x_bare", "us", 1e6, "light", "bare", kFramesPerBlock);
    layer->release();
    for (QVPObject* owner : owners) owner->release();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    QVModelController::shared()->clean();
}

}  // namespace

// The reported time is the light side's frame.
BENCHMARK(lightFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
