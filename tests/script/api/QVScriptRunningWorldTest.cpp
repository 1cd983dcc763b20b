/*
 * Runs scripts against running worlds: a physics world with a falling ball over a static floor,
 * and a path world of sections holding a crate, with a unit actor asset. Each fixture builds its
 * models in SetUp, starts the world and exposes the scene and its entities as script globals.
 * Tests then step the world and compare script answers with the bodies, contacts, sections and
 * paths the engine holds. SetUp returns early when the base fixture skipped, so no test reaches a
 * world that was never started.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <js/PropertyAndElement.h>

#include "components/physics/Physics3DTestSupport.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"
#include "script/api/QVScenePathClass.h"
#include "script/api/QVSoundLevelSectorClasses.h"
#include "script/api/ScriptWorldTestSupport.h"
#include "world3d/path/PathTestSupport.h"

namespace {

// A ball of 1 scene unit above a static floor, in a running world exposed as
// `scene`, `ball` and `floor`.
class ScriptBodiesWorld : public ScriptOnWorld<Physics3DWorld> {
protected:
    void SetUp() override {
        ScriptOnWorld::SetUp();
        if (IsSkipped()) return;
        // The ball, given no body type, falls from height 2; the floor is static, scaled wide and
        // thin so the ball lands on it.
        BodySpec ballSpec("Ball");
        ballSpec.position = {0.0f, 2.0f, 0.0f};
        ballModel = addBody(ballSpec);
        BodySpec floorSpec("Floor", "kStatic");
        floorSpec.shapeScale = {10.0f, 0.5f, 10.0f};
        floorModel = addBody(floorSpec);
        ASSERT_NE(start(), nullptr);
        expose("scene", world);
        expose("ball", entityOf(ballModel));
        expose("floor", entityOf(floorModel));
        // body and v3 are globals every test shares: the ball's physics object, and a vector
        // joined as x,y,z.
        run("var body = ball.physics(); function v3(v) { return [v.x, v.y, v.z].join(); }");
    }

    // The ball's height in scene units after the steps.
    float ballHeightAfter(int steps) {
        step(steps);
        // The node position is in node units; dividing by kWorldScale gives scene units,
        // comparable with the starting height 2.
        return entityOf(ballModel)->getPosition3D().y / QVEntityCc::kWorldScale;
    }

    std::shared_ptr<QVModelEntityAsset> ballModel, floorModel;
};

TEST_F(ScriptBodiesWorld, MovingADynamicEntityMovesItsBodyWhileAStaticOneKeepsItsBody) {
    // The ball's body follows to x 3, z 5, while the static floor's body keeps y 0 although its
    // entity was moved to 7.
    run("ball.setPosition(3, 4, 5); floor.setPosition(0, 7, 0);");
    // Bodies live in scene units.
    const btVector3 ball = physicsOf(ballModel)->getRigidBody()->getWorldTransform().getOrigin();
    EXPECT_FLOAT_EQ(ball.x(), 3.0f);
    EXPECT_FLOAT_EQ(ball.z(), 5.0f);
    const btVector3 floor = physicsOf(floorModel)->getRigidBody()->getWorldTransform().getOrigin();
    EXPECT_FLOAT_EQ(floor.y(), 0.0f);
}

TEST_F(ScriptBodiesWorld, ContactRecordsComeFromRealContacts) {
    EXPECT_EQ(value("body.collisionData().length"), "0");
    // Before stepping there are no contacts; 120 steps let the ball fall onto the floor.
    step(120);
    EXPECT_EQ(value("body.hasCollision(floor)"), "true");
    EXPECT_EQ(value("var all = body.collisionData(); [all.length, all[0].entity === floor].join()"), "1,true");
    // totalImpulse is the sum of the points' impulses added in single precision, hence Math.fround
    // at each addition.
    EXPECT_EQ(value("var one = body.collisionData(floor); one.collisionPoints.length > 0 && "
                    "one.totalImpulse === one.collisionPoints.reduce(function (s, p) { return Math.fround(s + p.impulse); }, 0)"),
              "true");
    EXPECT_EQ(value("Math.abs(Math.round(body.collisionData(floor).collisionPoints[0].normal.y))"), "1");
    // The ball has no contact with itself, so asking for that record answers null.
    EXPECT_EQ(value("body.collisionData(ball)"), "null");
}

TEST_F(ScriptBodiesWorld, GravityCrossesUnscaledAndMovesTheBodies) {
    // Gravity reads back as set, without the world scale; 50 upward lifts the ball above its start
    // within 30 steps, and -500 brings it below.
    EXPECT_EQ(value("scene.setGravity(0, 50, 0), v3(scene.gravity())"), "0,50,0");
    EXPECT_GT(ballHeightAfter(30), 2.0f);
    run("scene.setGravity(0, -500, 0);");
    EXPECT_LT(ballHeightAfter(30), 2.0f);
}

// A path of the sections "First" and "Second" with a "Crate" in the first,
// exposed as `scene` and `crate`; "Coin" is a unit actor asset.
class ScriptPathWorld : public ScriptOnWorld<PathWorldTest> {
protected:
    void SetUp() override {
        ScriptOnWorld::SetUp();
        if (IsSkipped()) return;
        // Both sections are 400 long; the crate goes into the first, while Coin is only registered
        // so scripts can create it.
        auto scene = addPathScene();
        auto first = addSection(*scene, "First", 400.0f);
        addSection(*scene, "Second", 400.0f);
        crateModel = QVModel::makeModel<QVModelEntityAsset>("Crate", registered<QVModelAssetObstacle>("Crate"));
        controller->addModel(crateModel);
        first->appendChild(crateModel);
        registered<QVModelAssetUnitActor>("Coin");
        // One step after starting places the entities; crate is then exposed by finding the entity
        // whose model is crateModel.
        world = run(scene);
        ASSERT_NE(world, nullptr);
        steps(world, 1);
        expose("scene", world);
        for (QVEntityCc* entity : world->entities())
            if (entity->getModel() == crateModel) expose("crate", entity);
    }

    // The script object of the global, null for another value.
    JSObject* globalObject(const char* name) {
        // Reads the global inside the global object's realm; a missing property or a non-object
        // value gives nullptr.
        JSContext* cx = app().engineContext();
        JS::RootedObject global(cx, app().globalObject());
        JSAutoRealm realm(cx, global);
        JS::RootedValue found(cx);
        if (!JS_GetProperty(cx, global, name, &found) || !found.isObject()) return nullptr;
        return &found.toObject();
    }

    std::shared_ptr<QVModelEntityAsset> crateModel;
    QVScreenScene3D* world = nullptr;
};

TEST_F(ScriptPathWorld, AnEntitysLevelHoldsTheIdOfItsSection) {
    // The level object carries the id of the first section, read natively through levelSectorIdOf.
    EXPECT_EQ(value("var level = crate.level(); [level instanceof LevelSector, crate.levelName()].join()"), "true,First");
    const std::optional<int> id = levelSectorIdOf(globalObject("level"));
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, world->getScenePath()->sections().front().id);
    EXPECT_EQ(value("crate.level(1)"), "expecting 0 arguments");
}

TEST_F(ScriptPathWorld, CreatingUnderALevelPlacesTheEntityInThatSectionUntilTheSectionIsDropped) {
    EXPECT_EQ(value("var coin = scene.create('Coin', crate.level()); [coin.name(), coin.levelName()].join()"), "Coin,First");
    // After purgeLevel the kept level no longer names a section, so creating under it answers null
    // reference; createGlobal takes only entities, so a level fails its argument check.
    run("var kept = crate.level(); scene.purgeLevel();");
    EXPECT_EQ(value("scene.create('Coin', kept)"), "null reference");
    EXPECT_EQ(value("scene.createGlobal('Coin', kept)"), "2nd argument - expecting parent entity");
}

TEST_F(ScriptPathWorld, EachPathCallGivesANewObjectThatLetsGoOfTheGoneScene) {
    // Each path() call makes a new ScenePath, bound natively to this world and its path.
    EXPECT_EQ(value("var path = scene.path(); [path instanceof ScenePath, path !== scene.path()].join()"), "true,true");
    EXPECT_EQ(sceneOfScenePath(globalObject("path")), world);
    EXPECT_EQ(scenePathOf(globalObject("path")), world->getScenePath());
    EXPECT_EQ(value("scene.path(1)"), "expecting 0 arguments");
    // What the scene does when it goes.
    world->releaseJsObject();
    // Once the scene lets go of its twin, the earlier path object holds no scene, and path() on
    // the old twin answers null reference.
    EXPECT_EQ(sceneOfScenePath(globalObject("path")), nullptr);
    EXPECT_EQ(value("scene.path()"), "null reference");
}

}  // namespace
