/*
 * Checks that the script classes for a 3D world's camera, sun, point and spot lights, physics
 * world and linker answer scripts with the expected string, or with the message of what they
 * throw. The fixture builds a scene model and creates and initialises a world from it. It then
 * exposes the world's run-time objects as globals in the application's script context and defines
 * script helpers. Each parameterised case evaluates one script through value() and compares the
 * text. Every test skips when the render window could not be made.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "components/QVComponentPhysics3D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/RenderTestWindow.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntityLinker.h"
#include "model/components/entities/QVModelEntityPointLight.h"
#include "model/components/entities/QVModelEntitySpotLight.h"
#include "model/components/entities/QVModelLightSun.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/references/QVAttributeEntityAsset.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "screens/QVPNavigationController.h"
#include "script/api/ScriptWorldTestSupport.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/entities/QVEntityLightCc.h"
#include "world3d/entities/QVEntityLightSunCc.h"
#include "world3d/entities/QVEntityLinkerCc.h"
#include "world3d/entities/QVEntityPointLightCc.h"
#include "world3d/entities/QVEntitySpotLightCc.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"

namespace {

// Returns the first of the world's entities whose dynamic type is T, in the order entities() lists
// them, or nullptr when none matches; expose() then sets the global to null.
template <class T>
T* findEntity(const QVScreenScene3D& world) {
    for (QVEntityCc* entity : world.entities())
        if (auto* found = dynamic_cast<T*>(entity)) return found;
    return nullptr;
}

// A world "World" without gravity, initialised but never stepped: a camera, a
// sun, a point light under a moved parent entity, a spot light, two "Box"
// entities (`a`, `b`) named by a hinge linker, and a "Ball". Their body
// components have no shape kind and the world makes no step, so no rigid body
// or joint exists (QVPhysicsBodiesScriptTest has real ones). Exposed: scene,
// camera, sun, point, spot, linker, a, b, physics.
class WorldScriptClassesTest : public ScriptWorldTest {
protected:
    WorldScriptClassesTest() {
        // Without a window nothing is built and world stays null. Each test checks window.ok()
        // itself and skips, and the destructor releases only a non-null world.
        if (!window.ok()) return;
        auto scene = QVModel::makeModel<QVModelScene>("World");
        scene->gravityAttribute()->setValue(engine::Vec3(0, 0, 0), true);
        scene->appendChild(QVModel::makeModel<QVModelCamera>("Camera"));
        scene->appendChild(QVModel::makeModel<QVModelLightSun>("Sun"));
        // Both boxes carry the asset name "Box", and the script helpers take them as the first and
        // second result of scene.find('Box'). The second box stands 2 units along x from the
        // first.
        auto a = body("Box", {0, 0, 0}, true);
        auto b = body("Box", {2, 0, 0}, true);
        scene->appendChild(a);
        scene->appendChild(b);
        // The ball stands 20 units down z, apart from the boxes; scripts reach it as the global
        // ball.
        scene->appendChild(body("Ball", {0, 0, -20}, true));
        auto linker = QVModel::makeModel<QVModelEntityLinker>("Hinge");
        linker->attributeAs<QVAttributeStringList>("Type")->setValue("kHinge", true);
        // The linker refers to the same entity models that are appended to the scene, so its two
        // ends are the two boxes.
        linker->attributeAs<QVAttributeEntityAsset>("Entity A")->setModel(a);
        linker->attributeAs<QVAttributeEntityAsset>("Entity B")->setModel(b);
        scene->appendChild(linker);
        world = QVScreenScene3D::create(scene);
        // This retain keeps the world alive when the current autorelease pool is cleared below,
        // and it is balanced by the release in the destructor.
        world->retain();
        world->init();
        // Clearing the pool here drops the objects autoreleased during setup, so the world
        // survives only through the retain above.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        expose("scene", world);
        expose("camera", world->getCameraEntity());
        expose("physics", world->getPhysicsWorld());
        // Looked up by type among the initialised world's entities, because the linker is a child
        // of the scene model and no accessor returns it.
        expose("linker", findEntity<QVEntityLinkerCc>(*world));
        // Defines a, b and ball, plus two helpers. v3 rounds each component to three decimals and
        // joins them with commas, so {x: 1.00004, y: 2, z: -37} gives "1,2,-37". make builds a
        // global class by name, which is needed for names with spaces such as 'Point Light'.
        run("var a = scene.find('Box')[0], b = scene.find('Box')[1], ball = scene.findFirst('Ball');"
            "function v3(v) { return [v.x, v.y, v.z].map(function (n) { return Math.round(n * 1000) / 1000; }).join(); }"
            "function make(name) { return new globalThis[name](); }");
        // Lights made here: the point light stands under a holder 40 scene units down z.
        auto* holder = engine::Node::create();
        // The offset is given in scene units times kWorldScale, so scripts see the holder 40 units
        // down z.
        holder->setPosition3D(engine::Vec3(0.0f, 0.0f, -40.0f * QVEntityCc::kWorldScale));
        world->addChild(holder);
        auto* point = QVEntityPointLightCc::create(QVModel::makeModel<QVModelEntityPointLight>("Point"), world);
        // The point light goes under the holder rather than the world, so its world position
        // passes through the holder's offset.
        holder->addChild(point);
        auto* spot = QVEntitySpotLightCc::create(QVModel::makeModel<QVModelEntitySpotLight>("Spot"), world);
        // The spot light is a direct child of the world, so its local and world positions
        // coincide.
        world->addChild(spot);
        expose("point", point);
        expose("spot", spot);
        // The sun comes from the scene model, so it is found by type like the linker.
        expose("sun", findEntity<QVEntityLightSunCc>(*world));
    }
    // This runs before the base destructor drops the script context and cleans the model
    // controller, so the world is released while its twins' context still exists.
    ~WorldScriptClassesTest() override {
        if (world) world->release();
        QVPNavigationController::destroyInstance();
    }

    // Wraps an obstacle asset of the given name in an entity model at the position. With dynamic
    // set, the asset gets a physics component of object type kDynamic but no shape kind. Every
    // call in this file passes true.
    static std::shared_ptr<QVModelEntityAsset> body(const std::string& name, const engine::Vec3& position, bool dynamic) {
        auto asset = QVModel::makeModel<QVModelAssetObstacle>(name);
        if (dynamic) {
            auto physics = QVModel::makeModel<QVModelComponentPhysics3D>("Body");
            physics->attributeAs<QVAttributeStringList>("Object Type")->setValue("kDynamic", true);
            asset->appendChild(physics);
        }
        auto entity = QVModel::makeModel<QVModelEntityAsset>("", asset);
        entity->setPosition(position);
        return entity;
    }

    // The window's two sizes are equal, matching the 1136 x 640 design area. Whether it opened
    // decides whether any test runs.
    RenderTestWindow window{1136, 640, 1136, 640};
    QVScreenScene3D* world = nullptr;
};

// Each instantiation below becomes one test per ScriptCase, each on a fresh fixture. A setter in
// one case therefore never affects another case.
class WorldCases : public WorldScriptClassesTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(WorldCases, AnswerTheirValueOrMessage) {
    if (!window.ok()) GTEST_SKIP() << "no window";
    // value() returns either the String() of the script's completion value or the message it
    // threw, so results and errors are compared as plain text.
    EXPECT_EQ(value(GetParam().script), GetParam().expected);
}

// Covers camera setters and getters, their argument checks, and the round trips between screen and
// world; setPosition(7, 8) after setPosition(1, 2, 3) is expected to leave "1,2,3".
INSTANTIATE_TEST_SUITE_P(
    Camera, WorldCases,
    ::testing::Values(
        ScriptCase{"camera instanceof Camera", "true"},
        ScriptCase{"camera.setPosition(1, 2, 3), v3(camera.position())", "1,2,3"},
        ScriptCase{"camera.setPosition(1, 2, 3), camera.setPosition(7, 8), v3(camera.position())", "1,2,3"},
        ScriptCase{"camera.setPosition(1)", "expecting 2 or 3 arguments - x, y, optional z"},
        ScriptCase{"camera.setPosition(1, 'a')", "expecting number arguments"},
        ScriptCase{"camera.setRotation(10, 20, 30), v3(camera.rotation())", "10,20,30"},
        ScriptCase{"camera.setRotationQuat(1)", "expecting Quaternion argument"},
        ScriptCase{"camera.setFieldOfView(30), camera.fieldOfView()", "30"},
        ScriptCase{"camera.setFieldOfView('a')", "expecting number argument"},
        ScriptCase{"camera.setProjection('kOrthogonal'), camera.projection()", "kOrthogonal"},
        ScriptCase{"camera.setProjection('kCustom'), camera.projection()", "kPerspective"},
        ScriptCase{"camera.setProjectionMatrix(new Mat4()), camera.setFieldOfView(20), "
                   "[camera.projection(), camera.fieldOfView()].join()",
                   "kCustom,20"},
        ScriptCase{"camera.setProjectionMatrix(1)", "expecting Mat4 argument"},
        ScriptCase{"camera.setOrthoScale(2), camera.orthoScale()", "2"},
        ScriptCase{"camera.setNearPlane(0.5), camera.setFarPlane(900), [camera.nearPlane(), camera.farPlane()].join()",
                   "0.5,900"},
        ScriptCase{"camera.setRotationFollowSmooth(0.25), camera.rotationFollowSmooth()", "0.25"},
        ScriptCase{"camera.setPositionFollow(1)", "expecting string argument"},
        ScriptCase{"camera.setFollowForce({x: 1, y: 2}), v3(camera.followForce())", "1,2,0"},
        ScriptCase{"camera.setFollowOffset(4, 5, 6), v3(camera.followOffset())", "4,5,6"},
        ScriptCase{"camera.setFollowThreshold(1, 2)", "expecting 1 or 3 arguments - x, y, z or Vec3 obj"},
        ScriptCase{"camera.setFollowThreshold(1)", "expecting 1 Vec3 argument"},
        ScriptCase{"camera.setFollowThreshold.call(new Camera(), 1)", "null reference"},
        ScriptCase{"camera.setWorldPosition(3, 4, 5), v3(camera.worldPosition())", "3,4,5"},
        ScriptCase{"var p = camera.worldToScreen(0, 0, -10); v3(camera.screenToWorld(p.x, p.y, 0)) === "
                   "v3(camera.screenToWorld(p.x, p.y))",
                   "true"},
        ScriptCase{"var d = camera.screenCenterRay().direction; Math.round(Math.hypot(d.x, d.y, d.z) * 1000)", "1000"},
        ScriptCase{"camera.screenRay(1)", "expecting Vec2 argument"},
        ScriptCase{"camera.worldToScreen(1, 2)", "expecting 3 arguments - x,y,z"}));

// What an object without its camera answers: a neutral value, nothing, or "null reference".
INSTANTIATE_TEST_SUITE_P(
    CameraWithoutEntity, WorldCases,
    ::testing::Values(ScriptCase{"v3(new Camera().position())", "0,0,0"},
                      ScriptCase{"v3(new Camera().worldPosition())", "0,0,0"},
                      ScriptCase{"new Camera().worldRotation().w", "1"},
                      ScriptCase{"new Camera().rotationFollowSmooth()", "0"},
                      ScriptCase{"new Camera().fieldOfView()", "undefined"},
                      ScriptCase{"new Camera().setFieldOfView(3)", "undefined"},
                      ScriptCase{"new Camera().setPosition(1, 2, 3)", "undefined"},
                      ScriptCase{"new Camera().farPlane()", "null reference"},
                      ScriptCase{"new Camera().projection()", "null reference"},
                      ScriptCase{"new Camera().screenCenterRay()", "null reference"}));

// Lights: the sun's cases expect rotations of x 400 and y -400 back as -320 and 320, 720 away, and
// x 720 back as -360. Colours and intensities outside 0 to 1 are expected back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Lights, WorldCases,
    ::testing::Values(
        ScriptCase{"[sun instanceof Sun, point instanceof globalThis['Point Light']].join()", "true,true"},
        ScriptCase{"sun.setRotation({x: 400, y: -400, z: 10}), v3(sun.rotation())", "-320,320,10"},
        ScriptCase{"sun.setRotation({x: 720, y: 0, z: 0}), v3(sun.rotation())", "-360,0,0"},
        ScriptCase{"sun.setColor({x: 2, y: -1, z: 300}), v3(sun.color())", "2,-1,300"},
        ScriptCase{"sun.setIntensity(-3), sun.intensity()", "-3"},
        ScriptCase{"sun.setColor(1)", "expecting Vec3 argument"},
        ScriptCase{"sun.setColor()", "expecting 1 arguments - Vec3 color"},
        ScriptCase{"point.setPosition({x: 1, y: 2, z: 3}), v3(point.position())", "1,2,3"},
        ScriptCase{"point.setRange(7), point.range()", "7"},
        ScriptCase{"point.setColor({x: 0.5, y: 0.5, z: 1}), v3(point.color())", "0.5,0.5,1"},
        ScriptCase{"point.setIntensity()", "expecting 1 arguments - intensity (0-1)"},
        ScriptCase{"point.setVisible(false), point.isVisible()", "false"},
        ScriptCase{"point.setVisible(0)", "expecting boolean argument"},
        ScriptCase{"spot.setCutOffAngle(-20), spot.cutOffAngle()", "-20"},
        ScriptCase{"spot.setColor()", "expecting 1 argument - Vec3"},
        ScriptCase{"spot.setRotationQuat(2)", "expecting Quaternion argument"},
        ScriptCase{"point.remove(), point.isRemoved()", "false"},
        ScriptCase{"make('Point Light').range()", "null reference"},
        ScriptCase{"point.range.call(a)", "null reference"}));

// Physics: no body has a shape and the world never steps, so these cases check argument handling,
// a sphere test 500 units down z, and setTimeStep read back through timeWarp.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, WorldCases,
    ::testing::Values(
        ScriptCase{"physics.setTimeStep(2), physics.timeWarp()", "2"},
        ScriptCase{"physics.setSubSteps(3), physics.subSteps()", "3"},
        ScriptCase{"physics.setSubSteps('a')", "expecting number argument"},
        ScriptCase{"physics.timeWarp(1)", "expecting 0 arguments"},
        ScriptCase{"physics.checkSphereCollision({x: 0, y: 0, z: -500}, 1)", "false"},
        ScriptCase{"physics.rayTest({x: 0, y: 0, z: -30}, {x: 0, y: 0, z: -10}, undefined)",
                   "invalid filter, expecting type string/asset/entity"},
        ScriptCase{"physics.checkSphereCollision({x: 0, y: 0, z: 0}, 1, 5)",
                   "invalid filter, expecting type string/asset/entity"},
        ScriptCase{"physics.checkSphereCollision({x: 0, y: 0, z: 0})",
                   "expecting 2 arguments. position, radius, filter:optional"},
        ScriptCase{"physics.checkSphereCollision(1, 2)", "expecting 1 Vec3 and 1 number argument"},
        ScriptCase{"physics.rayTest(1, 2)", "expecting Vec3 arguments"},
        ScriptCase{"make('Physics World').timeWarp()", "null reference"}));

// Linker: with no joint, the cases expect motorVelocity 0 after setting 3, both with and without
// calling init first.
INSTANTIATE_TEST_SUITE_P(
    Linker, WorldCases,
    ::testing::Values(
        ScriptCase{"linker.setType('kPoint'), linker.setMotorVelocity(3), linker.motorVelocity()", "0"},
        ScriptCase{"linker.setType('kPoint'), linker.init(), linker.setMotorVelocity(3), linker.motorVelocity()",
                   "0"},
        ScriptCase{"linker.setEntities(null, a)", "one of argument is null"},
        ScriptCase{"linker.setEntities(undefined, a)", "expecting Entity arguments"},
        ScriptCase{"linker.setPosition({x: 1, y: 2}), v3(linker.position())", "1,2,0"},
        ScriptCase{"linker.setHingeAxis({z: 1}), v3(linker.hingeAxis())", "0,0,1"},
        ScriptCase{"Linker.entityLinkers(1)", "expecting Entity argument"},
        ScriptCase{"linker.enableMotor(1)", "expecting boolean argument"},
        ScriptCase{"new Linker().type()", "null reference"}));

// The light's parent stands at z -40; world positions go through it.
TEST_F(WorldScriptClassesTest, LightsWorldPositionsGoThroughTheirParents) {
    if (!window.ok()) GTEST_SKIP() << "no window";
    // A local z of 3 under the holder at -40 gives a world z of 3 - 40 = -37.
    EXPECT_EQ(value("point.setPosition({x: 1, y: 2, z: 3}), v3(point.worldPosition())"), "1,2,-37");
    // A world z of 0 under the holder at -40 gives a local z of 0 - (-40) = 40.
    EXPECT_EQ(value("point.setWorldPosition({x: 0, y: 0, z: 0}), v3(point.position())"), "0,0,40");
}

}  // namespace
