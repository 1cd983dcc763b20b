// A 3D world's physics step against bare Bullet stepping the same bodies:
// 1,000 dynamic boxes carrying owner records and a few sensors fall onto a
// static ground for two seconds of world time. Each iteration builds both
// worlds untimed, then runs the world side (`QVDiscreteDynamicsWorld::step`
// and its contact dispatch to the owners' components, 120 steps) and the bare
// side (`btDiscreteDynamicsWorld::stepSimulation` of one fixed step, 120
// times), each timed in this thread's processor time. "x_bare" is the median
// over the iterations of the world side's time over the bare side's; the
// reported time is the world side's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <memory>
#include <vector>

#include "PairedTiming.h"
#include "components/QVComponentCollision.h"
#include "components/QVComponentPhysics3D.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"
#include "world3d/physics/QVPhysicsOwner.h"
#include "world3d/physics/QVPhysicsWorldParts.h"

namespace {

constexpr int kBoxes = 1000;
constexpr int kSensors = 8;
constexpr int kSteps = 120;
constexpr float kStep = 1.0f / 60.0f;
// Bodies meet the dynamic, static and sensor groups, none of them aimed at an asset.
constexpr int kDynamicGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kSensorGroup = 4;
constexpr int kBodyMask = kDynamicGroup | kStaticGroup | kSensorGroup;

// The bodies, shapes and records of one run, added to a world and taken out again.
class Bodies {
public:
    explicit Bodies(btDiscreteDynamicsWorld& world) : world_(world) {
        ground_ = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape_);
        ground_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
        ground_->setUserPointer(&groundOwner_);
        world_.addRigidBody(ground_.get(), kStaticGroup, kBodyMask);
        const btVector3 inertia = [this] {
            btVector3 i;
            boxShape_.calculateLocalInertia(1.0f, i);
            return i;
        }();
        for (int i = 0; i < kBoxes; ++i) {
            auto& box = boxes_.emplace_back(std::make_unique<Box>());
            box->body = std::make_unique<btRigidBody>(1.0f, nullptr, &boxShape_, inertia);
            const btVector3 at(static_cast<float>(i % 10) * 1.5f - 7.0f, 2.0f + static_cast<float>(i / 100) * 1.5f,
                               static_cast<float>((i / 10) % 10) * 1.5f - 7.0f);
            box->body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
            box->owner.physics = &component_;
            box->body->setUserPointer(&box->owner);
            world_.addRigidBody(box->body.get(), kDynamicGroup, kBodyMask);
        }
        for (int i = 0; i < kSensors; ++i) {
            auto& sensor = sensors_.emplace_back(std::make_unique<Sensor>());
            sensor->ghost.setCollisionShape(&sensorShape_);
            sensor->ghost.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            sensor->ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(static_cast<float>(i) * 2.0f - 7.0f, 0.5f, 0)));
            sensor->owner.collision = &sensorComponent_;
            sensor->ghost.setUserPointer(&sensor->owner);
            world_.addCollisionObject(&sensor->ghost, kSensorGroup, kDynamicGroup | kStaticGroup);
        }
    }
    ~Bodies() {
        for (auto& sensor : sensors_) world_.removeCollisionObject(&sensor->ghost);
        for (auto& box : boxes_) world_.removeRigidBody(box->body.get());
        world_.removeRigidBody(ground_.get());
    }

private:
    struct Box {
        std::unique_ptr<btRigidBody> body;
        QVPhysicsOwner owner;
    };
    struct Sensor {
        btPairCachingGhostObject ghost;
        QVPhysicsOwner owner;
    };

    btDiscreteDynamicsWorld& world_;
    btBoxShape groundShape_{btVector3(50, 1, 50)};
    btBoxShape boxShape_{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape sensorShape_{btVector3(1, 1, 1)};
    QVComponentPhysics3D component_;
    QVComponentCollision sensorComponent_;
    QVPhysicsOwner groundOwner_;
    std::unique_ptr<btRigidBody> ground_;
    std::vector<std::unique_ptr<Box>> boxes_;
    std::vector<std::unique_ptr<Sensor>> sensors_;
};

// Bare Bullet as the world's parts make it: Dbvt broadphase, default
// configuration and dispatcher, sequential-impulse solver, ghost pairs.
struct BareBullet {
    BareBullet() {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
        world.setGravity(btVector3(0, -9.8f, 0));
    }
    btDbvtBroadphase broadphase;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btGhostPairCallback ghostPairs;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

// Seconds of the steps alone; the bodies go before their world.
double timeWorldSide() {
    auto parts = std::make_unique<QVPhysicsWorldParts>(engine::Vec3(0, -9.8f, 0), 1.0f, 1);
    auto bodies = std::make_unique<Bodies>(*parts->world());
    const double start = threadSeconds();
    for (int i = 0; i < kSteps; ++i) {
        parts->world()->step(kStep);
        parts->world()->dispatchContacts();
    }
    const double seconds = threadSeconds() - start;
    bodies.reset();
    return seconds;
}

double timeBareSide() {
    auto bare = std::make_unique<BareBullet>();
    auto bodies = std::make_unique<Bodies>(bare->world);
    const double start = threadSeconds();
    for (int i = 0; i < kSteps; ++i) bare->world.stepSimulation(kStep, 1, kStep);
    const double seconds = threadSeconds() - start;
    bodies.reset();
    return seconds;
}

void worldStepAgainstBare(benchmark::State& state) {
    PairedTiming timing;
    for (auto _ : state) {
        const double world = timeWorldSide();
        timing.add(world, timeBareSide());
        state.SetIterationTime(world);
    }
    timing.report(state, "x_bare", "ms", 1e3, "world", "bare");
}

}  // namespace

BENCHMARK(worldStepAgainstBare)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
