/*
 * Tests for the path object, using a fixture that builds a two-point path model, places it on the
 * test camera and physics world, and puts dynamic units near it. Each test calls pickUpRiders to
 * attach units inside the search radius, then calls moveRiders once per simulated step. Between
 * calls, moveTo moves the unit by hand, so arrival at each point depends on position alone.
 * Results are read back through riders(), whose entries hold the object, its current target, its
 * point index and its direction.
 */
#include <gtest/gtest.h>

#include "UnitTestSupport.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/objects/gameplay/QVModelObjectPath.h"
#include "objects/QVPObjectAssetPath.h"

namespace {

class PathTest : public UnitTest {
protected:
    // A path at (100, 0) through (100, 0) and (200, 0) relative to it; full attraction.
    std::shared_ptr<QVModelObjectPath> pathModel(const std::string& mode, const std::string& filter = "kAll") {
        auto path = QVModel::makeModel<QVModelObjectPath>("Path");
        path->setPosition({100, 0});
        // The points are relative to the path's position (100, 0), so in world terms they sit at
        // (200, 0) and (300, 0), and a rider visits (100, 0), (200, 0), (300, 0) in turn.
        path->points = {{100, 0}, {200, 0}};
        path->playMode()->setValue(mode, true);
        path->attributeAs<QVAttributeStringList>("Affected Asset")->setValue(filter, true);
        path->searchRadius()->setValue(50.0f, true);
        // Speed 10 with attraction 100 makes a rider's velocity exactly direction × 10, the figure
        // the steering test checks.
        path->speed()->setValue(10.0f, true);
        path->attractionForce()->setValue(100.0f, true);
        path->attributeAs<QVAttributeBool>("Keep Velocity")->setValue(false, true);
        return path;
    }
    // The path is made through the asset factory and downcast. initPhysics still runs, but the
    // tests expect a path to end up with no body of its own.
    QVPObjectAssetPath* placedPath(const std::shared_ptr<QVModelObjectPath>& model) {
        auto* path = dynamic_cast<QVPObjectAssetPath*>(QVPObjectAsset::create(model));
        camera->addChild(path);
        path->setWorldLayer(camera);
        path->initPhysics(&world, true);
        return path;
    }
    // A dynamic unit at the point.
    QVPObjectAssetUnit* rider(const engine::Vec2& at) {
        auto model = unitModel("kPhysicsObjectType");
        model->setPosition(at);
        QVPObjectAssetUnit* unit = placedUnit(model);
        // The body is made dynamic so the path can set its velocity and gravity scale, and so a
        // released rider is back under gravity at scale 1.
        unit->body()->SetType(b2_dynamicBody);
        return unit;
    }
    static void moveTo(QVPObjectAsset* object, const engine::Vec2& at) {
        object->setPosition(at);
        // Moves the node and the body together. Body coordinates are node coordinates × 0.05, so
        // (100, 0) becomes (5, 0), the figure the loop test looks for after a teleport.
        object->body()->SetTransform(b2Vec2(at.x * 0.05f, at.y * 0.05f), 0.0f);
    }
};

}  // namespace

TEST_F(PathTest, ModeAndFilterComeFromTheirTexts) {
    struct Case {
        const char* mode;
        const char* filter;
        const char* objectAsset;
        int playMode;
        int affectFilter;
        int objectAssetId;
    };
    // Unknown texts ("kBounce", "kSome") fall back to 0. The asset id reads a leading number ("17
    // rocks" → 17), gives 0 when there is no number, and is clamped to 2147483647 when too large.
    const Case cases[] = {
        {"kPlayModeSingle", "kAll", "0", 0, 0, 0},
        {"kPlayModeLoop", "kCharacter", "17 rocks", 1, 1, 17},
        {"kPlayModePingPong", "kAssets", "-1", 2, 2, -1},
        {"kBounce", "kSome", "rock", 0, 0, 0},
        {"kPlayModeLoop", "kAssets", "99999999999", 1, 2, 2147483647},
    };
    for (const Case& c : cases) {
        auto model = pathModel(c.mode, c.filter);
        model->attributeAs<QVAttributeStringList>("Object Asset")->setValue(c.objectAsset, true);
        QVPObjectAssetPath* path = placedPath(model);
        EXPECT_EQ(path->typeFlags(), QVPObject::kLogic);
        EXPECT_EQ(path->body(), nullptr);
        EXPECT_EQ(path->playMode(), c.playMode) << c.mode;
        EXPECT_EQ(path->affectFilter(), c.affectFilter) << c.filter;
        EXPECT_EQ(path->objectAssetId(), c.objectAssetId) << c.objectAsset;
    }
}

TEST_F(PathTest, ObjectsWithinTheRadiusArePickedUpOnce) {
    QVPObjectAssetPath* path = placedPath(pathModel("kPlayModeSingle"));
    // (120, 0) is 20 from the path's (100, 0), inside radius 50; (400, 0) is 300 away.
    QVPObjectAssetUnit* near = rider({120, 0});
    QVPObjectAssetUnit* far = rider({400, 0});
    path->pickUpRiders();
    ASSERT_EQ(path->riders().size(), 1u);
    EXPECT_EQ(path->riders()[0].object, near);
    EXPECT_EQ(path->riders()[0].target, engine::Vec2(100, 0)) << "the first target is the path itself";
    EXPECT_TRUE(near->hasTypeFlag(QVPObject::kOnPath));
    // A picked-up rider has its physics off and gravity scale 0, so gravity does not pull it off
    // the line.
    EXPECT_FALSE(near->isPhysicsActive());
    EXPECT_FLOAT_EQ(near->body()->GetGravityScale(), 0.0f);
    EXPECT_FALSE(far->hasTypeFlag(QVPObject::kOnPath));

    // A second path over the same spot finds the unit already flagged kOnPath and takes nothing.
    // Calling pickUpRiders again on the first path adds no duplicate.
    QVPObjectAssetPath* second = placedPath(pathModel("kPlayModeSingle"));
    second->pickUpRiders();
    path->pickUpRiders();
    EXPECT_TRUE(second->riders().empty()) << "already riding another path";
    EXPECT_EQ(path->riders().size(), 1u);
}

TEST_F(PathTest, FiltersChooseTheRiders) {
    struct Case {
        const char* filter;
        int flags;
        const char* objectAsset;
        bool picked;
    };
    const Case cases[] = {
        {"kAll", QVPObject::kUnit, "0", true},
        {"kCharacter", QVPObject::kUnit, "0", false},
        {"kCharacter", QVPObject::kCharacter, "0", true},
        {"kAssets", QVPObject::kUnit, "0", false},   // the rider's asset id is not 0
        {"kAssets", QVPObject::kUnit, "-1", true},
        {"kAssets", QVPObject::kCharacter, "-1", false},
    };
    for (const Case& c : cases) {
        // Clearing the camera keeps earlier cases' paths and units from being found.
        camera->removeAllChildren();
        auto model = pathModel("kPlayModeSingle", c.filter);
        model->attributeAs<QVAttributeStringList>("Object Asset")->setValue(c.objectAsset, true);
        QVPObjectAssetPath* path = placedPath(model);
        QVPObjectAssetUnit* unit = rider({110, 0});
        // The kAssets cases depend on the rider's asset id, so the asset is added to the
        // controller before the path looks.
        controller->addModel(unit->model()->getAsset());
        unit->setTypeFlags(c.flags);
        path->pickUpRiders();
        EXPECT_EQ(path->riders().size(), c.picked ? 1u : 0u) << c.filter << " " << c.objectAsset;
    }
}

TEST_F(PathTest, RidersAreSteeredToEachPointInTurn) {
    QVPObjectAssetPath* path = placedPath(pathModel("kPlayModeSingle"));
    // At (130, 0) the target (100, 0) lies 30 to the left, so the direction is (-1, 0) and
    // velocity x is -1 × 10.
    QVPObjectAssetUnit* unit = rider({130, 0});
    path->pickUpRiders();
    path->moveRiders();
    EXPECT_NEAR(unit->body()->GetLinearVelocity().x, -10.0f, 1e-4f) << "full attraction: dir × speed";
    // At (105, 0) the rider counts as having arrived at (100, 0) and is retargeted to the next
    // point, index 1.
    moveTo(unit, {105, 0});
    path->moveRiders();
    EXPECT_FALSE(path->isBeforeFirstPoint());
    EXPECT_EQ(path->riders()[0].target, engine::Vec2(200, 0));
    EXPECT_EQ(path->riders()[0].pointIndex, 1);
    moveTo(unit, {195, 0});
    path->moveRiders();
    EXPECT_EQ(path->riders()[0].target, engine::Vec2(300, 0));
    // (299, 0) counts as arriving at the last point (300, 0). A single-play path then releases the
    // rider, restoring physics and gravity scale 1, and, with Keep Velocity off, zeroing its
    // velocity.
    moveTo(unit, {299, 0});
    path->moveRiders();
    EXPECT_TRUE(path->riders().empty()) << "a single path ends";
    EXPECT_FALSE(unit->hasTypeFlag(QVPObject::kOnPath));
    EXPECT_TRUE(unit->isPhysicsActive());
    EXPECT_FLOAT_EQ(unit->body()->GetGravityScale(), 1.0f);
    EXPECT_EQ(unit->body()->GetLinearVelocity(), b2Vec2(0, 0)) << "stopped without Keep Velocity";
}

TEST_F(PathTest, LoopAndPingPongPathsTurnAtTheirEnds) {
    struct Case {
        const char* mode;
        int direction;
        engine::Vec2 target;
        bool teleported;
    };
    // Loop puts the rider back on the first point (100, 0), giving body x 100 × 0.05 = 5, and aims
    // it at (200, 0). PingPong flips the direction to -1 with no teleport and keeps (300, 0) as
    // the target.
    const Case cases[] = {
        {"kPlayModeLoop", 1, {200, 0}, true},
        {"kPlayModePingPong", -1, {300, 0}, false},
    };
    for (const Case& c : cases) {
        camera->removeAllChildren();
        QVPObjectAssetPath* path = placedPath(pathModel(c.mode));
        QVPObjectAssetUnit* unit = rider({100, 0});
        path->pickUpRiders();
        // Steps the rider onto each of the three points in order, one moveRiders per point.
        for (engine::Vec2 at : {engine::Vec2(100, 0), engine::Vec2(200, 0), engine::Vec2(300, 0)}) {
            moveTo(unit, at);
            path->moveRiders();
        }
        ASSERT_EQ(path->riders().size(), 1u) << c.mode;
        EXPECT_EQ(path->riders()[0].direction, c.direction) << c.mode;
        EXPECT_EQ(path->riders()[0].target, c.target) << c.mode;
        EXPECT_EQ(std::abs(unit->body()->GetPosition().x - 5.0f) < 1e-4f, c.teleported) << c.mode;
        if (c.direction < 0) {
            path->moveRiders();
            EXPECT_EQ(path->riders()[0].target, engine::Vec2(300, 0)) << "the turn re-targets the point just reached";
        }
    }
}

TEST_F(PathTest, AStrayRiderIsDroppedOnlyBeforeTheFirstPoint) {
    QVPObjectAssetPath* path = placedPath(pathModel("kPlayModeSingle"));
    // (140, 0) is 40 from the path, inside radius 50, so the unit is picked up first.
    QVPObjectAssetUnit* unit = rider({140, 0});
    path->pickUpRiders();
    moveTo(unit, {160, 0});  // 60 from the target: beyond 1.1 × 50
    path->moveRiders();
    EXPECT_TRUE(path->riders().empty());
    EXPECT_FALSE(unit->hasTypeFlag(QVPObject::kOnPath));
}

TEST_F(PathTest, RemovedRidersLeaveAndAGoingPathLetsItsRidersGo) {
    QVPObjectAssetPath* path = placedPath(pathModel("kPlayModeSingle"));
    QVPObjectAssetUnit* leaving = rider({110, 0});
    QVPObjectAssetUnit* staying = rider({120, 0});
    path->pickUpRiders();
    ASSERT_EQ(path->riders().size(), 2u);
    // Removing a rider takes it off the list at once, with no further moveRiders call.
    leaving->setState(QVPObject::kRemoved);
    EXPECT_EQ(path->riders().size(), 1u);

    path->removeFromParentAndCleanup(false);  // no clean-up: the destructor lets go
    // Draining the autorelease pool is what frees the detached path, so the checks below see the
    // rider after the path is gone.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_FALSE(staying->hasTypeFlag(QVPObject::kOnPath));
    EXPECT_EQ(staying->listenerCount(), 0u);
    staying->setState(QVPObject::kRemoved);  // would call into the freed path
}

TEST_F(PathTest, ItsRectangleHoldsEveryPoint) {
    QVPObjectAssetPath* path = placedPath(pathModel("kPlayModeSingle"));
    // The rectangle reaches beyond the points' span of 100 to 300, from x 80 to 315.
    const engine::Rect rect = path->worldRect();
    EXPECT_FLOAT_EQ(rect.getMinX(), 80.0f);
    EXPECT_FLOAT_EQ(rect.getMaxX(), 315.0f);
    // Index 1 is the second listed point plus the path position, (100 + 200, 0). Index 2, past the
    // list, gives the path's own position.
    EXPECT_EQ(path->pointPosition(1), engine::Vec2(300, 0));
    EXPECT_EQ(path->pointPosition(2), engine::Vec2(100, 0));
}
