/*
 * Tests the script API of a rigid-body component whose entity is never added to a world, so it has
 * no physics body. The fixture builds an asset "Ball" with a dynamic "Body" component, creates an
 * entity from it, and holds it by one retain. It exposes the entity as `e` and its component as
 * `b`. The cases show which calls work without a body: mass and shape settings are kept, while
 * velocities and friction read back as zero, and bad arguments give their messages. The last test
 * replaces the entity and checks that the old script objects report removal.
 */
#include <string>

#include <gtest/gtest.h>

#include "components/QVComponentPhysics3D.h"
#include "engine/base/AutoreleasePool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "script/api/ScriptWorldTestSupport.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// A rigid-body component on an entity outside a world: it never gets a body.
class QVComponentPhysics3DClassTest : public ScriptWorldTest {
protected:
    QVComponentPhysics3DClassTest() {
        auto asset = QVModel::makeModel<QVModelAssetObstacle>("Ball");
        auto physics = QVModel::makeModel<QVModelComponentPhysics3D>("Body");
        physics->attributeAs<QVAttributeStringList>("Object Type")->setValue("kDynamic", true);
        asset->appendChild(physics);
        entity = QVEntityAssetCc::create(QVModel::makeModel<QVModelEntityAsset>("", asset), nullptr);
        // The retain comes before clearing the current autorelease pool, so the entity survives
        // the clear; the destructor's release balances it.
        entity->retain();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        expose("e", entity);
        run("var b = e.physics(); function v3(v) { return [v.x, v.y, v.z].join(); }");
    }
    ~QVComponentPhysics3DClassTest() override { entity->release(); }

    QVEntityAssetCc* entity = nullptr;
};

class BodylessCases : public QVComponentPhysics3DClassTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(BodylessCases, AnswerTheirValueOrMessage) { EXPECT_EQ(value(GetParam().script), GetParam().expected); }

// Without a body, velocity and friction read as 0. Mass 2.5 is kept but -3 reads as 0, and damping
// 2 reads as 1 while -1 reads as 0. Type names are case-sensitive: 'kdynamic' is refused and 'kNo'
// reads back "kNone". Unknown group and asset names read back as "kNone".
INSTANTIATE_TEST_SUITE_P(
    Values, BodylessCases,
    ::testing::Values(
        ScriptCase{"b instanceof ComponentPhysics3D", "true"}, ScriptCase{"b.name()", "Body"},
        ScriptCase{"b.parentEntity() === e", "true"}, ScriptCase{"e.isRemoved()", "false"},
        ScriptCase{"b.setLinearVelocity(1, 2, 3), v3(b.linearVelocity())", "0,0,0"},
        ScriptCase{"b.setLinearFactor(1, 0, 1), v3(b.angularFactor())", "0,0,0"},
        ScriptCase{"b.setFriction(3), b.friction()", "0"},
        ScriptCase{"b.setMass(-3), b.mass()", "0"}, ScriptCase{"b.setMass(2.5), b.mass()", "2.5"},
        ScriptCase{"b.setLinearDamping(2), b.linearDamping()", "1"},
        ScriptCase{"b.setAngularDamping(-1), b.angularDamping()", "0"},
        ScriptCase{"v3(b.predictedPosition(0))", "0,0,0"},
        ScriptCase{"b.setType('kNo'), b.type()", "kNone"},
        ScriptCase{"b.setType('kdynamic')", "uknown type"},
        ScriptCase{"b.setType(1)", "expecting string argument"},
        ScriptCase{"b.setActive()", "expecting 1 argument - boolean"},
        ScriptCase{"b.setDynamic(1)", "expecting boolean argument"},
        ScriptCase{"b.setLinearVelocity(1, 2)", "expecting 3 arguments - x,y,z velocity"},
        ScriptCase{"b.setLinearFactor(1, 2, 'a')", "expecting 3 number arguments"},
        ScriptCase{"b.setGravity(1)", "expecting 3 argument - x,y,z"},
        ScriptCase{"b.setMass()", "expecting 1 arguments - mass"},
        ScriptCase{"b.predictedPosition('a')", "expecting number argument"},
        ScriptCase{"b.setShapeRotation(0, 0, 90), v3(b.shapeRotation()).split(',').map(Math.round).join()", "0,0,90"},
        ScriptCase{"b.setShapePosition({x: 1, y: 2, z: 3}), v3(b.shapePosition())", "1,2,3"},
        ScriptCase{"b.setShapeScale(1, 2)", "expecting 1 or 3 arguments - Vec3 or x,y,z"},
        ScriptCase{"b.setShapePosition(1)", "expecting 1 Vec3 argument"},
        ScriptCase{"b.setShapeType('kOdd'), b.shapeType()", "kOdd"},
        ScriptCase{"b.setCollisionGroup('kOdd'), b.collisionGroup()", "kNone"},
        ScriptCase{"b.setCollisionGroup('kCoin'), b.collisionGroup()", "kCoin"},
        ScriptCase{"b.setAffectedAsset('kOdd'), b.affectedAsset()", "kNone"},
        ScriptCase{"b.setAffectedAsset(3)", "expecting string or Asset argument"},
        ScriptCase{"b.collisionData().length", "0"}, ScriptCase{"b.collisionData(e)", "null"},
        ScriptCase{"b.hasCollision(e)", "false"}, ScriptCase{"b.hasCollision(b)", "expecting Entity argument"},
        ScriptCase{"b.collisionData(1, 2)", "expecting 0 or 1 arguments - entity[optional]"},
        ScriptCase{"b.linearVelocity.call(new ComponentPhysics3D())", "null reference"}));

TEST_F(QVComponentPhysics3DClassTest, TheObjectOfAGoneComponentIsRemoved) {
    // The exposed entity is released and the pointer is given a new retained entity, which the
    // destructor releases. `e` and `b` still refer to the old one: `e` reports removal, `b` has no
    // isRemoved method, and its methods answer "null reference".
    entity->release();
    entity = QVEntityAssetCc::create(QVModel::makeModel<QVModelEntityAsset>("", QVModel::makeModel<QVModelAssetObstacle>("Other")), nullptr);
    entity->retain();
    EXPECT_EQ(value("[e.isRemoved(), b.isRemoved === undefined].join()"), "true,true");
    EXPECT_EQ(value("b.mass()"), "null reference");
}

}  // namespace
