/*
 * Checks the script API for physics queries and hinge motors on a running world. SetUp first lets
 * ScriptOnWorld prepare, then adds ground, bodies, a sensor and a hinge linker. It starts the
 * world, exposes the pieces to script, and defines helpers that turn query results into names. The
 * Check, List and Ray suites each compare one script expression with its expected string. Two
 * fixed tests drive the linker's motor from script and step the simulation to see its effect on
 * the wheel's rigid body.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "components/physics/Physics3DTestSupport.h"
#include "model/components/entities/QVModelEntityGround.h"
#include "model/components/entities/QVModelEntityLinker.h"
#include "model/components/physics/QVModelComponentCollision.h"
#include "model/references/QVAttributeEntityAsset.h"
#include "script/api/ScriptWorldTestSupport.h"
#include "world3d/entities/QVEntityLinkerCc.h"

namespace {

// A running world without gravity over an endless ground at height 0. Along
// the x axis at height 5: a "Gate" sensor at -5, a dynamic "Ball" at 0 and a
// dynamic "Crate" of the enemy group (-1) at 3. Further back (z -10) a static
// "Post" and a dynamic "Wheel" joined by a hinge about y through the wheel's
// centre. Exposed: scene, physics, ball, crate, gate, wheel, linker,
// crateAsset (the crate's "Asset Model").
class PhysicsBodiesScriptTest : public ScriptOnWorld<Physics3DWorld> {
protected:
    void SetUp() override {
        ScriptOnWorld::SetUp();
        // A skipped base setup leaves nothing to build on, so setup stops here as well.
        if (IsSkipped()) return;
        // Zero gravity means that, before a motor acts, no body falls, and the wheel's spin stays
        // at zero for the first check in AHingeMotorTurnsTheWheel.
        scene->gravityAttribute()->setValue(engine::Vec3(0, 0, 0), true);
        scene->appendChild(registered<QVModelEntityGround>("Ground"));
        ballModel = addBody(at("Ball", {0, 5, 0}));
        BodySpec crate = at("Crate", {3, 5, 0});
        // The 'kEnemy' queries find this crate and not the ball, so the "-1" group is what the
        // enemy filter matches.
        crate.collisionGroup = "-1";  // the enemy group
        crateModel = addBody(crate);
        gateModel = addSensor("Gate", {-5, 5, 0});
        BodySpec post = at("Post", {0, 5, -10});
        // As a static body the post answers the 'kGround' sphere query at (0,5,-10), while the
        // dynamic ball at (0,5,0) does not.
        post.type = "kStatic";
        auto postModel = addBody(post);
        wheelModel = addBody(at("Wheel", {2, 5, -10}));
        // Entity A is the wheel and entity B is the post. The hinge sits at the wheel's centre
        // with its axis along y, so the motor spins the wheel in place.
        auto hinge = registered<QVModelEntityLinker>("Hinge");
        hinge->attributeAs<QVAttributeStringList>("Type")->setValue("kHinge", true);
        hinge->attributeAs<QVAttributeStringList>("Hinge Axis")->setValue("kY", true);
        hinge->attributeAs<QVAttributeEntityAsset>("Entity A")->setModel(wheelModel);
        hinge->attributeAs<QVAttributeEntityAsset>("Entity B")->setModel(postModel);
        hinge->setPosition(engine::Vec3(2, 5, -10));
        scene->appendChild(hinge);
        // All models must be in the scene before start(). ASSERT_NE aborts SetUp if the world does
        // not start, so nothing is exposed.
        ASSERT_NE(start(), nullptr);
        expose("scene", world);
        expose("physics", world->getPhysicsWorld());
        expose("ball", entityOf(ballModel));
        expose("crate", entityOf(crateModel));
        expose("gate", entityOf(gateModel));
        expose("wheel", entityOf(wheelModel));
        // Each linker entity found is exposed as "linker". The scene holds one linker, "Hinge".
        for (QVEntityCc* entity : world->entities())
            if (auto* linker = dynamic_cast<QVEntityLinkerCc*>(entity)) expose("linker", linker);
        // Exposing the crate's asset handle lets a query be filtered by asset as well as by entity
        // or by group name.
        exposeModelHandle(app(), "crateAsset", QVScriptClassId::AssetModel, crateModel->asset());
        // names() maps each physics object to "ball" or "crate" by identity with its physics(), to
        // "gate" by identity with the gate's component, and to "?" otherwise. hits() formats a
        // result as body names, a bar, then sensor names.
        run("function v3(x, y, z) { return {x: x, y: y, z: z}; }"
            "function names(list) { return list.map(function (item) { return item === ball.physics() ? 'ball'"
            "  : item === crate.physics() ? 'crate' : item === gate.component('Gate') ? 'gate' : '?'; }).join(); }"
            "function hits(result) { return names(result.bodies.map(function (hit) { return hit.object; })) + '|'"
            "  + names(result.sensors.map(function (hit) { return hit.object; })); }");
    }

    static BodySpec at(const std::string& name, const engine::Vec3& position) {
        BodySpec spec(name);
        spec.position = position;
        return spec;
    }

    // An entity whose only component is a sphere sensor of that name meeting every kind.
    std::shared_ptr<QVModelEntityAsset> addSensor(const std::string& name, const engine::Vec3& position) {
        // The asset and the sensor component share the entity's name, so gate.component('Gate') in
        // script finds the sensor.
        auto entity = QVModel::makeModel<QVModelEntityAsset>(name, registered<QVModelAssetObstacle>(name));
        controller->addModel(entity);
        auto sensor = QVModel::makeModel<QVModelComponentCollision>(name);
        sensor->attributeAs<QVAttributeStringList>("Collision Shape")->setValue("kSphereShape", true);
        sensor->attributeAs<QVAttributeStringList>("Affected Asset")->setValue("0", true);
        sensor->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
        entity->appendChild(sensor);
        entity->setPosition(position);
        scene->appendChild(entity);
        return entity;
    }

    std::shared_ptr<QVModelEntityAsset> ballModel, crateModel, gateModel, wheelModel;
};

class SphereQueries : public PhysicsBodiesScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

// The expression's value, or its error message, is compared as a string.
TEST_P(SphereQueries, FindAndFilterRealBodies) { EXPECT_EQ(value(GetParam().script), GetParam().expected); }

// A filter restricts the match. At the ball's point, crateAsset and crate give false while ball
// gives true. At the crate's point, crateAsset and 'kEnemy' give true. 'kSensor' is true only at
// the gate at (-5,5,0).
INSTANTIATE_TEST_SUITE_P(
    Check, SphereQueries,
    ::testing::Values(
        ScriptCase{"physics.checkSphereCollision(v3(0, 5, 0), 0.1)", "true"},
        ScriptCase{"physics.checkSphereCollision(v3(0, 20, 0), 1)", "false"},
        // The ground's group answers "kGround"; dynamic bodies do not.
        ScriptCase{"physics.checkSphereCollision(v3(20, 0, 20), 1)", "true"},
        ScriptCase{"physics.checkSphereCollision(v3(20, 0, 20), 1, 'kGround')", "true"},
        ScriptCase{"physics.checkSphereCollision(v3(0, 5, 0), 0.1, 'kGround')", "false"},
        ScriptCase{"physics.checkSphereCollision(v3(0, 5, -10), 0.1, 'kGround')", "true"},
        ScriptCase{"physics.checkSphereCollision(v3(-5, 5, 0), 0.1, 'kSensor')", "true"},
        ScriptCase{"physics.checkSphereCollision(v3(0, 5, 0), 0.1, 'kSensor')", "false"},
        ScriptCase{"physics.checkSphereCollision(v3(3, 5, 0), 0.1, 'kEnemy')", "true"},
        ScriptCase{"physics.checkSphereCollision(v3(0, 5, 0), 0.1, 'kEnemy')", "false"},
        ScriptCase{"physics.checkSphereCollision(v3(0, 5, 0), 0.1, crateAsset)", "false"},
        ScriptCase{"physics.checkSphereCollision(v3(3, 5, 0), 0.1, crateAsset)", "true"},
        ScriptCase{"physics.checkSphereCollision(v3(0, 5, 0), 0.1, crate)", "false"},
        ScriptCase{"physics.checkSphereCollision(v3(0, 5, 0), 0.1, ball)", "true"}));

// A result always has the keys bodies and sensors. A sensor hit fills only sensors. The radius-3
// sphere at (1.5,5,0) reaches both ball and crate, so each filter is checked by leaving only its
// own body.
INSTANTIATE_TEST_SUITE_P(
    List, SphereQueries,
    ::testing::Values(
        ScriptCase{"var found = physics.getSphereCollisions(v3(0, 5, 0), 0.1); "
                   "[Object.keys(found).join(), names(found.bodies), names(found.sensors)].join('|')",
                   "bodies,sensors|ball|"},
        ScriptCase{"var found = physics.getSphereCollisions(v3(-5, 5, 0), 0.1); names(found.bodies) + '|' + names(found.sensors)",
                   "|gate"},
        // The ground touches but is neither a body nor a sensor.
        ScriptCase{"var found = physics.getSphereCollisions(v3(20, 0, 20), 1); [found.bodies.length, found.sensors.length].join()",
                   "0,0"},
        ScriptCase{"var found = physics.getSphereCollisions(v3(1.5, 5, 0), 3, crateAsset); "
                   "found.bodies.length > 0 && names(found.bodies).split(',').every(function (n) { return n === 'crate'; })",
                   "true"},
        ScriptCase{"var found = physics.getSphereCollisions(v3(1.5, 5, 0), 3, ball); "
                   "found.bodies.length > 0 && names(found.bodies).split(',').every(function (n) { return n === 'ball'; })",
                   "true"},
        ScriptCase{"var found = physics.getSphereCollisions(v3(1.5, 5, 0), 3, 'kEnemy'); names(found.bodies)", "crate"},
        ScriptCase{"var found = physics.getSphereCollisions(v3(1.5, 5, 0), 3, ball); found.sensors.length", "0"}));

// A ray lists every body and sensor it crosses, each hit with its point on the ray.
INSTANTIATE_TEST_SUITE_P(
    Ray, SphereQueries,
    ::testing::Values(
        ScriptCase{"hits(physics.rayTest(v3(-10, 5, 0), v3(10, 5, 0))).split('|').map(function (part) {"
                   "  return part.split(',').sort().join(); }).join('|')",
                   "ball,crate|gate"},
        // Unlike the sphere queries, "kGround" lets a ray meet every kind.
        ScriptCase{"physics.rayTest(v3(-10, 5, 0), v3(10, 5, 0), 'kGround').bodies.length", "2"},
        ScriptCase{"hits(physics.rayTest(v3(-10, 5, 0), v3(10, 5, 0), crate))", "crate|"},
        ScriptCase{"hits(physics.rayTest(v3(-10, 5, 0), v3(10, 5, 0), crateAsset))", "crate|"},
        // An entity filter admits the entity's sensor when it has no body.
        ScriptCase{"hits(physics.rayTest(v3(-10, 5, 0), v3(10, 5, 0), gate))", "|gate"},
        ScriptCase{"var hit = physics.rayTest(v3(3, 5, 10), v3(3, 5, -0.5)).bodies[0];"
                   "[hit.object === crate.physics(), Math.round(hit.hitPoint.x * 1000) / 1000, Math.round(hit.hitPoint.y * 1000) / 1000,"
                   " hit.hitPoint.z > 0,"
                   " hit.hitPoint.z < 1].join()",
                   "true,3,5,true,true"},
        ScriptCase{"var found = physics.rayTest(v3(20, 10, 20), v3(20, -10, 20)); [found.bodies.length, found.sensors.length].join()",
                   "0,0"}));

// The hinge's motor, driven by the script, turns the wheel about the hinge's axis.
TEST_F(PhysicsBodiesScriptTest, AHingeMotorTurnsTheWheel) {
    // The rigid body is read straight from the wheel's physics, so the checks see the simulation
    // and not the script's view of it.
    const btRigidBody* body = physicsOf(wheelModel)->getRigidBody();
    ASSERT_NE(body, nullptr);
    // Thirty steps with no motor and no gravity leave the angular velocity near zero, a baseline
    // for the spin that follows.
    step(30);
    EXPECT_NEAR(body->getAngularVelocity().length(), 0.0f, 1e-4f) << "nothing turns it before the motor";
    // Enable, velocity and maximum impulse are set together before stepping. Then 60 steps should
    // bring the spin about y to about 2 while the centre stays within 1e-3 of (2,5,-10).
    run("linker.enableMotor(true); linker.setMotorVelocity(2); linker.setMaxMotorImpulse(10);");
    EXPECT_EQ(value("[linker.isMotorEnabled(), linker.motorVelocity(), linker.maxMotorImpulse()].join()"), "true,2,10");
    step(60);
    EXPECT_NEAR(body->getAngularVelocity().y(), 2.0f, 0.05f);
    const btVector3 centre = body->getWorldTransform().getOrigin();
    EXPECT_NEAR(centre.distance(btVector3(2, 5, -10)), 0.0f, 1e-3f) << "it turns in place";
    EXPECT_EQ(value("Math.abs(Math.round(wheel.rotation().y)) > 0"), "true");
    run("linker.enableMotor(false);");
    EXPECT_EQ(value("linker.isMotorEnabled()"), "false");
}

// A joint rebuilt as a point joint has no motor; rebuilt as a hinge it drives again.
TEST_F(PhysicsBodiesScriptTest, OnlyAHingeBuiltByInitHasAMotor) {
    // After init() as 'kPoint' the joint ignores the motor calls and reads back "false,0". Back as
    // 'kHinge' after a second init(), a velocity of -3 spins the wheel at about -3 about y.
    run("linker.setType('kPoint'); linker.init(); linker.enableMotor(true); linker.setMotorVelocity(2);");
    EXPECT_EQ(value("[linker.isMotorEnabled(), linker.motorVelocity()].join()"), "false,0");
    run("linker.setType('kHinge'); linker.init(); linker.enableMotor(true); linker.setMotorVelocity(-3);"
        "linker.setMaxMotorImpulse(10);");
    step(60);
    EXPECT_NEAR(physicsOf(wheelModel)->getRigidBody()->getAngularVelocity().y(), -3.0f, 0.05f);
}

}  // namespace
