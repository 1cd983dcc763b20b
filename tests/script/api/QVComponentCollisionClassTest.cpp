/*
 * Tests the script API of a collision component used as a sensor in a running physics world. The
 * fixture builds a scene without gravity, with a dynamic "Ball" at x = 10 and a "Sensor" entity
 * whose sphere component "Trigger" affects every asset. It starts the world, exposes both entities
 * as globals, and defines `s` for the component and `v3` for printing vectors. Parameterized cases
 * check each method's value or error message. The other tests check that shape settings wait for a
 * rebuild, that asset and mesh objects pick their exact models, and that entering and switching
 * off update the touched entity.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <js/PropertyAndElement.h>

#include "components/QVComponentCollision.h"
#include "components/physics/Physics3DTestSupport.h"
#include "model/components/physics/QVModelComponentCollision.h"
#include "model/resources/media/QVModelMesh.h"
#include "script/QVScriptModelHandle.h"
#include "script/api/ScriptWorldTestSupport.h"

namespace {

// A sensor sphere "Trigger" meeting every kind, on its entity `sensor`, and a
// dynamic "Ball" `ball` resting well away from it, in a running world without gravity.
class ScriptSensorWorld : public ScriptOnWorld<Physics3DWorld> {
protected:
    void SetUp() override {
        ScriptOnWorld::SetUp();
        // A skipped base set-up leaves no world, so nothing further is built.
        if (IsSkipped()) return;
        scene->gravityAttribute()->setValue(engine::Vec3(0, 0, 0), true);
        BodySpec ballSpec("Ball");
        ballSpec.position = {10.0f, 0.0f, 0.0f};
        // The ball sits at x = 10, away from the sensor, so nothing touches until a test moves it.
        ballModel = addBody(ballSpec);
        sensorModel = addSensor();
        ASSERT_NE(start(), nullptr);
        expose("sensor", entityOf(sensorModel));
        expose("ball", entityOf(ballModel));
        // Every case uses `s` and `v3`. v3 joins x, y and z with commas, so a vector (1, 2, 3)
        // reads "1,2,3".
        run("var s = sensor.component('Trigger'); function v3(v) { return [v.x, v.y, v.z].join(); }");
    }

    std::shared_ptr<QVModelEntityAsset> addSensor() {
        auto collision = QVModel::makeModel<QVModelComponentCollision>("Trigger");
        controller->addModel(collision);
        collision->attributeAs<QVAttributeStringList>("Collision Shape")->setValue("kSphereShape", true);
        // Affected Asset "0" is what the script reads back as "kAll" in the cases below.
        collision->attributeAs<QVAttributeStringList>("Affected Asset")->setValue("0", true);
        collision->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
        auto asset = registered<QVModelAssetObstacle>("Sensor");
        asset->appendChild(collision);
        auto entity = QVModel::makeModel<QVModelEntityAsset>("Sensor", asset);
        controller->addModel(entity);
        scene->appendChild(entity);
        return entity;
    }

    // The first collision component among the entity's components, or null; tests assert it is
    // non-null before using it.
    QVComponentCollision* sensor() const {
        QVEntityAssetCc* entity = entityOf(sensorModel);
        for (QVComponent* component : entity->components())
            if (auto* found = dynamic_cast<QVComponentCollision*>(component)) return found;
        return nullptr;
    }

    std::shared_ptr<QVModelEntityAsset> ballModel, sensorModel;
};

class CollisionCases : public ScriptSensorWorld, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(CollisionCases, AnswerTheirValueOrMessage) { EXPECT_EQ(value(GetParam().script), GetParam().expected); }

// An unknown affected asset name reads back as "kNone", while setShapeType keeps any string. A
// default-constructed ComponentCollision has no component behind it: methods report "null
// reference" and isRemoved is true. Rotations are rounded because angles read back are not exact.
INSTANTIATE_TEST_SUITE_P(
    Values, CollisionCases,
    ::testing::Values(
        ScriptCase{"s instanceof ComponentCollision", "true"}, ScriptCase{"s.name()", "Trigger"},
        ScriptCase{"s.parentEntity() === sensor", "true"}, ScriptCase{"s.isRemoved()", "false"},
        ScriptCase{"s.setActive()", "expecting 1 argument - boolean"},
        ScriptCase{"s.setActive(1)", "expecting boolean argument"},
        ScriptCase{"s.collisionObject()", "null"}, ScriptCase{"s.collisionEntity(1)", "expecting 0 arguments"},
        ScriptCase{"s.rebuildShape(1)", "expecting 0 arguments"},
        ScriptCase{"s.shapeType()", "kSphereShape"},
        ScriptCase{"s.setShapeType('kOdd'), s.shapeType()", "kOdd"},
        ScriptCase{"s.setShapeType()", "expecting 1 argument - type"},
        ScriptCase{"s.setShapeType(1)", "expecting string argument"},
        ScriptCase{"s.setShapePosition(1, 2, 3), v3(s.shapePosition())", "1,2,3"},
        ScriptCase{"s.setShapeRotation(10, 20, 30), v3(s.shapeRotation()).split(',').map(Math.round).join()",
                   "10,20,30"},
        ScriptCase{"s.setShapeScale({x: 2, y: 3, z: 4}), v3(s.shapeScale())", "2,3,4"},
        ScriptCase{"s.setShapeScale(1, 2)", "expecting 1 or 3 arguments - Vec3 or x,y,z"},
        ScriptCase{"s.setShapePosition(1)", "expecting 1 Vec3 argument"},
        ScriptCase{"s.setShapeRotation(1, 2, 'a')", "expecting 3 number arguments"},
        ScriptCase{"s.mesh()", "null"}, ScriptCase{"s.setMesh('Nothing'), s.mesh()", "null"},
        ScriptCase{"s.setMesh()", "expecting 1 arguments - name or object of the mesh"},
        ScriptCase{"s.setMesh(3)", "expecting string or Mesh argument"},
        ScriptCase{"s.affectedAsset()", "kAll"},
        ScriptCase{"s.setAffectedAsset('kCoin'), s.affectedAsset()", "kCoin"},
        ScriptCase{"s.setAffectedAsset('whatever'), s.affectedAsset()", "kNone"},
        ScriptCase{"s.setAffectedAsset()", "expecting 1 argument - group or asset"},
        ScriptCase{"s.setAffectedAsset(null)", "asset cannot be null"},
        ScriptCase{"s.setAffectedAsset(3)", "expecting string argument"},
        ScriptCase{"s.shapeType.call(new ComponentCollision())", "null reference"},
        ScriptCase{"new ComponentCollision().isRemoved()", "true"}));

TEST_F(ScriptSensorWorld, ShapeSettingsTakeEffectAtTheRebuild) {
    ASSERT_NE(sensor(), nullptr);
    // setShapeScale alone keeps the same Bullet shape; only rebuildShape replaces it, and the
    // sensor stays enabled through the rebuild.
    const btCollisionShape* before = sensor()->ghostObject()->getCollisionShape();
    run("s.setShapeScale(2, 2, 2);");
    EXPECT_EQ(sensor()->ghostObject()->getCollisionShape(), before);
    run("s.rebuildShape();");
    EXPECT_NE(sensor()->ghostObject()->getCollisionShape(), before);
    EXPECT_TRUE(sensor()->isEnabled());
}

TEST_F(ScriptSensorWorld, AnAffectedAssetObjectGivesItsModelBackAsANewObject) {
    ASSERT_NE(sensor(), nullptr);
    const auto asset = ballModel->asset();
    {
        JSContext* cx = app().engineContext();
        JS::RootedObject global(cx, app().globalObject());
        JSAutoRealm realm(cx, global);
        JS::RootedValue handle(cx, JS::ObjectOrNullValue(modelHandleToJs(app(), QVScriptClassId::AssetModel, asset)));
        ASSERT_TRUE(JS_SetProperty(cx, global, "ballAsset", handle));
    }
    run("s.setAffectedAsset(ballAsset);");
    // An Asset Model object sets the filter to that asset's id. Reading it back makes a fresh
    // object, not the one passed in.
    EXPECT_EQ(sensor()->affectedAssetFilter(), static_cast<std::int32_t>(asset->id()));
    EXPECT_EQ(value("var back = s.affectedAsset(); [back !== ballAsset, back instanceof globalThis['Asset Model']].join()"),
              "true,true");
    // Re-entered with the mask of the ball's body.
    EXPECT_TRUE(sensor()->isEnabled());
    // After the change the sensor is enabled again with a non-zero collision mask.
    EXPECT_NE(sensor()->collisionMask(), 0);
}

TEST_F(ScriptSensorWorld, TheLastEntityTouchedIsTheOneThatEnteredAndSwitchingOffForgetsIt) {
    run("ball.setPosition(0, 0, 0);");
    // The ball is moved onto the sensor and two steps run before reading which entity touched it.
    step(2);
    EXPECT_EQ(value("s.collisionEntity() === ball && s.collisionObject() === ball"), "true");
    run("s.setActive(false);");
    step();
    // Switching the sensor off and stepping once clears the touched entity and disables the
    // sensor.
    EXPECT_EQ(value("s.collisionEntity()"), "null");
    EXPECT_FALSE(sensor()->isEnabled());
}

}  // namespace

// A "Mesh Model" object names one mesh even when another of the same name comes first.
TEST_F(ScriptSensorWorld, AMeshModelObjectSetsItsOwnMeshWhereANameTakesTheFirst) {
    // Two meshes share the name "Twin". A name resolves to the first one registered, while a Mesh
    // Model object selects its own mesh.
    auto first = registered<QVModelMesh>("Twin");
    auto second = registered<QVModelMesh>("Twin");
    {
        JSContext* cx = app().engineContext();
        JS::RootedObject global(cx, app().globalObject());
        JSAutoRealm realm(cx, global);
        JS::RootedValue handle(cx, JS::ObjectOrNullValue(modelHandleToJs(app(), QVScriptClassId::MeshModel, second)));
        ASSERT_TRUE(JS_SetProperty(cx, global, "secondTwin", handle));
    }
    run("s.setMesh(secondTwin)");
    EXPECT_EQ(sensor()->collisionMesh(), second);
    run("s.setMesh('Twin')");
    EXPECT_EQ(sensor()->collisionMesh(), first);
}
