/*
 * Tests motion components on bodies in a running physics world, and the AnimationCurve component
 * in a bare SignalGraph. The Motion fixture zeroes gravity. addMove puts a component named "Move"
 * on the entity's asset before start(), and moveOf finds the live component by that name after
 * start(). Tests then drive the components by calling receive and update directly and read the
 * bodies and nodes. The AnimationCurve tests count the "Out" values reaching the sink to measure
 * how long a play lasts.
 */
#include <gtest/gtest.h>


#include "components/QVComponentAnimationCurve.h"
#include "components/QVComponentAttraction.h"
#include "components/QVComponentLinker.h"
#include "components/QVComponentMove3D.h"
#include "components/QVComponentPhysics3DMove.h"
#include "components/physics/Physics3DTestSupport.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/components/events/QVModelComponentLinker.h"
#include "model/components/logic/QVModelComponentAnimationCurve.h"
#include "model/components/logic/QVModelComponentAttraction.h"
#include "model/components/physics/QVModelComponentMove3D.h"
#include "model/components/physics/QVModelComponentPhysics3DMove.h"

namespace {

// Bodies without gravity, so that only the moves change their velocities.
class Motion : public Physics3DWorld {
protected:
    void SetUp() override {
        Physics3DWorld::SetUp();
        if (IsSkipped()) return;
        // With zero gravity the only change to a velocity comes from the move under test.
        scene->gravityAttribute()->setValue(engine::Vec3(0, 0, 0), true);
    }

    template <class Model>
    std::shared_ptr<Model> addMove(const std::shared_ptr<QVModelEntityAsset>& entity) {
        auto move = QVModel::makeModel<Model>("Move");
        controller->addModel(move);
        // Added to the asset, so the entity's components include it once the world starts; it must
        // come before start().
        entity->asset()->appendChild(move);
        return move;
    }

    template <class Component>
    Component* moveOf(const std::shared_ptr<QVModelEntityAsset>& entity) const {
        // A component of another type comes back as null.
        return dynamic_cast<Component*>(entityOf(entity)->getComponentByName("Move"));
    }
};

TEST_F(Motion, APushSetsItsNonZeroAxesUntilItsDurationHasPassed) {
    const struct {
        engine::Vec3 push;
        float duration;
        float yaw;  // the entity's turn about Y, degrees
        bool affected;
        int pushedSteps;
        // Axes that are non-zero in the push replace the velocity's own, and the rest keep (0, -3,
        // 2). So (0, 5, 0) gives (0, 5, 2), and (1, 0, 0) gives (1, -3, 2).
        engine::Vec3 velocity;  // with (0, -3, 2) before the push
    } cases[] = {
        {{0, 5, 0}, 0.5f, 0, false, 30, {0, 5, 2}},
        {{0, 5, 0}, 0.0f, 0, false, 1, {0, 5, 2}},
        {{1, 0, 0}, -1.0f, 0, false, 1, {1, -3, 2}},
        {{0, 0, 1}, 0.1f, 90, true, 7, {1, -3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.push.x) + " " + std::to_string(c.push.z) + " for " + std::to_string(c.duration));
        // Each case gets its own scene, so earlier balls do not share its world.
        scene = addScene("World " + std::to_string(&c - cases));
        scene->gravityAttribute()->setValue(engine::Vec3(0, 0, 0), true);
        auto entity = addBody({"Ball"});
        entity->setRotation({0, c.yaw, 0});
        auto model = addMove<QVModelComponentPhysics3DMove>(entity);
        model->attributeAs<QVAttributeVector3D>("Linear Velocity")->setValue(c.push, true);
        model->attributeAs<QVAttributeFloat>("Duration")->setValue(c.duration, true);
        model->attributeAs<QVAttributeBool>("Affected Direction")->setValue(c.affected, true);
        start();
        QVComponentPhysics3D* physics = physicsOf(entity);
        auto* move = moveOf<QVComponentPhysics3DMove>(entity);
        move->receiveBool(nullptr, model->attribute("Enabled"), true);
        int steps = 0;
        // The cap of 100 steps ends a push that never stops, so the count check fails instead of
        // the loop hanging.
        while (move->isEnabled() && steps < 100) {
            // The velocity is reset before every step, so what is read back is what the last
            // step's push set.
            physics->getRigidBody()->setLinearVelocity(btVector3(0, -3, 2));
            move->update(SignalGraph::kStep);
            ++steps;
        }
        EXPECT_EQ(steps, c.pushedSteps);
        const engine::Vec3 velocity = physics->linearVelocity();
        EXPECT_NEAR(velocity.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(velocity.y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(velocity.z, c.velocity.z, 1e-4f);
    }
}

TEST_F(Motion, VectorPortsSetVelocitiesAtOnceEvenWhileDisabled) {
    auto entity = addBody({"Ball"});
    auto model = addMove<QVModelComponentPhysics3DMove>(entity);
    start();
    auto* move = moveOf<QVComponentPhysics3DMove>(entity);
    // The move starts disabled, and the vector ports below must work anyway.
    ASSERT_FALSE(move->isEnabled());
    physicsOf(entity)->setLinearVelocity({4, 4, 4});
    move->receiveVec3(nullptr, model->attribute("Linear Velocity"), {1, 0, 0});
    move->receiveVec3(nullptr, model->attribute("Angular Velocity"), {0, 2, 0});
    EXPECT_EQ(physicsOf(entity)->linearVelocity(), engine::Vec3(1, 0, 0));
    EXPECT_EQ(physicsOf(entity)->angularVelocity(), engine::Vec3(0, 2, 0));
}

TEST_F(Motion, Move3DPlacesAKinematicEntityAndSteersADynamicOne) {
    BodySpec liftSpec{"Lift", "kKinematic"};
    liftSpec.position = {2, 0, 0};
    auto lift = addBody(liftSpec);
    auto liftModel = addMove<QVModelComponentMove3D>(lift);
    BodySpec crateSpec{"Crate"};
    crateSpec.position = {0, 0, 4};
    auto crate = addBody(crateSpec);
    auto crateModel = addMove<QVModelComponentMove3D>(crate);
    start();
    auto* liftMove = moveOf<QVComponentMove3D>(lift);
    liftMove->receiveVec3(nullptr, liftModel->attribute("Position"), {0, 1, 0});
    // A yaw of 90 turns +x to -z, as the check below expects.
    liftMove->receiveVec3(nullptr, liftModel->attribute("Rotation"), {0, 90, 0});
    step();
    const engine::Vec3 position = entityOf(lift)->getPosition3D();
    EXPECT_NEAR(position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(position.y, 1.0f, 1e-3f);
    const engine::Vec3 turned = entityOf(lift)->getRotationQuat() * engine::Vec3(1, 0, 0);
    EXPECT_NEAR(turned.z, -1.0f, 1e-4f);
    // The dynamic crate is pulled back to its start by "Force" (10).
    physicsOf(crate)->getRigidBody()->translate(btVector3(0.5f, 0, 0));
    moveOf<QVComponentMove3D>(crate)->update(SignalGraph::kStep);
    EXPECT_NEAR(physicsOf(crate)->linearVelocity().x, -5.0f, 1e-3f);
    (void)crateModel;
}

TEST_F(Motion, ALinkedEntityKeepsItsWorldPlacementUnderARotatedScaledOwner) {
    auto owner = addBody({"Owner", "kNone"});
    owner->setPosition({1, 0, 0});
    owner->setRotation({0, 90, 0});
    // The owner has no body ("kNone"), so only node transforms are involved.
    owner->setScale({2, 2, 2});
    auto linker = addMove<QVModelComponentLinker>(owner);
    auto arrival = addBody({"Arrival", "kNone"});
    arrival->setPosition({3, 1, 0});
    start();
    QVEntityAssetCc* entity = entityOf(arrival);
    const engine::Vec3 before = entity->getNodeToWorldTransform().getTranslation();
    // The linked entity is reparented under the owner, and its world translation must stay where
    // it was.
    moveOf<QVComponentLinker>(owner)->receiveEntity(nullptr, linker->attribute("Object"), entity);
    EXPECT_EQ(entity->getParent(), entityOf(owner));
    const engine::Vec3 after = entity->getNodeToWorldTransform().getTranslation();
    EXPECT_NEAR(after.x, before.x, 1e-2f);
    EXPECT_NEAR(after.y, before.y, 1e-2f);
    EXPECT_NEAR(after.z, before.z, 1e-2f);
    // The owner's scale of 2 is undone, 1 / 2 = 0.5, so the world scale stays 1.
    EXPECT_NEAR(entity->getScaleX(), 0.5f, 1e-4f);
}

TEST_F(Motion, AttractionHomesInAndLetsGoOfADestroyedTarget) {
    auto seeker = addBody({"Seeker", "kNone"});
    auto homing = addMove<QVModelComponentAttraction>(seeker);
    // A magnitude of 0 and a speed of 2 give the velocity checked below.
    homing->attributeAs<QVAttributeFloat>("Magnitude")->setValue(0.0f, true);
    homing->attributeAs<QVAttributeFloat>("Speed")->setValue(2.0f, true);
    auto target = addBody({"Target", "kNone"});
    start();
    auto* attraction = moveOf<QVComponentAttraction>(seeker);
    attraction->receiveEntity(nullptr, homing->attribute("Target"), entityOf(target));
    const engine::Vec3 velocity = attraction->velocity();
    EXPECT_GE(velocity.x, -1.0f);
    EXPECT_LE(velocity.x, 1.0f);
    EXPECT_EQ(velocity.y, 0.5f);
    const engine::Vec3 start = entityOf(seeker)->getPosition3D();
    attraction->update(SignalGraph::kStep);
    const engine::Vec3 moved = entityOf(seeker)->getPosition3D() - start;
    // One update moves by velocity × Speed: y goes 0.5 × 2 = 1.
    EXPECT_NEAR(moved.x, velocity.x * 2.0f, 1e-5f);
    EXPECT_NEAR(moved.y, 1.0f, 1e-5f);
    destroy(target);
    // Destroying the target clears the attraction's target instead of leaving it pointing at the
    // removed entity.
    EXPECT_EQ(attraction->target(), nullptr);
    const engine::Vec3 stopped = entityOf(seeker)->getPosition3D();
    attraction->update(SignalGraph::kStep);
    // With no target, an update leaves the seeker where it was.
    EXPECT_EQ(entityOf(seeker)->getPosition3D(), stopped);
}

class AnimationCurveComponent : public ::testing::Test {
protected:
    void SetUp() override { QVModelController::shared()->clean(); }
    void TearDown() override { QVModelController::shared()->clean(); }

    static std::shared_ptr<QVModelComponentAnimationCurve> addCurve(SignalGraph& graph, int duration, bool looped) {
        auto curve = graph.add<QVModelComponentAnimationCurve>("Curve");
        curve->attributeAs<QVAttributeInt>("Duration")->setValue(duration, true);
        curve->attributeAs<QVAttributeBool>("Looped")->setValue(looped, true);
        graph.toSink(*curve, "Out", "Out");
        return curve;
    }
    // Counts only "Out" values, the one port addCurve routes to the sink.
    static int outs(const SignalGraph& graph) {
        int count = 0;
        for (const Signal& signal : graph.signals) count += signal.port == "Out";
        return count;
    }
};

TEST_F(AnimationCurveComponent, APlayEndsAfterItsDurationInWholeUpdates) {
    const struct {
        int duration;
        int updates;
    } cases[] = {{30, 61}, {100, 201}};
    for (const auto& c : cases) {
        SignalGraph graph;
        addCurve(graph, c.duration, false);
        graph.build();
        graph.step(c.updates + 20);
        EXPECT_EQ(outs(graph), c.updates) << c.duration;
    }
}

TEST_F(AnimationCurveComponent, ALoopStartsAgainAfterTheEndFrame) {
    SignalGraph graph;
    addCurve(graph, 30, true);
    graph.build();
    graph.step(61);
    auto* curve = graph.component<QVComponentAnimationCurve>("Curve");
    // After the same 61 updates a looped curve is back at elapsed 0.
    EXPECT_EQ(curve->elapsed(), 0.0f);
    graph.step();
    EXPECT_FLOAT_EQ(curve->elapsed(), SignalGraph::kStep);
    // The loop keeps sending, one output per update.
    EXPECT_EQ(outs(graph), 62);
}

TEST_F(AnimationCurveComponent, AConnectedPlayWaitsForTrue) {
    SignalGraph graph;
    auto curve = addCurve(graph, 30, false);
    QVBaseAttribute* play = graph.drive(*curve, "Play");
    graph.build();
    graph.step(5);
    // Once "Play" is connected, the curve sends nothing until it gets true.
    EXPECT_EQ(outs(graph), 0);
    graph.sendBool(play, true);
    graph.step(2);
    EXPECT_EQ(outs(graph), 2);
}

TEST_F(AnimationCurveComponent, AConnectedOutputTakesOverAtTheFirstUpdate) {
    SignalGraph graph;
    auto curve = addCurve(graph, 30, false);
    graph.toSink(*curve, "Output", "Curve");
    graph.build();
    graph.step(3);
    // With "Output" connected, "Out" gets nothing and the curve ends up disabled.
    EXPECT_EQ(outs(graph), 0);
    EXPECT_FALSE(graph.component("Curve")->isEnabled());
}

}  // namespace
