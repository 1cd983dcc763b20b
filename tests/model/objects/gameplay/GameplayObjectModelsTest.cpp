/*
 * Checks the gameplay object models: their own collision shapes, how copies handle those shapes,
 * atlas exclusion of their textures, the logic modifiers, particle emitters, the path's point list
 * in records, and content sizes. The anonymous-namespace helpers keep the tests short. square
 * builds an expected corner list, expectCorners compares a shape's points to it index by index,
 * and create and copyOf wrap the factory and clone with a cast to the concrete type. The
 * PathRecord fixture builds records holding only a "points" entry to test how the path reads empty
 * and malformed arrays.
 */
#include <gtest/gtest.h>

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/ComponentTestSupport.h"
#include "model/objects/gameplay/QVModelObjectFlag.h"
#include "model/objects/gameplay/QVModelObjectGatekeeper.h"
#include "model/objects/gameplay/QVModelObjectLogic.h"
#include "model/objects/gameplay/QVModelObjectParticles.h"
#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"
#include "model/objects/gameplay/QVModelObjectPath.h"
#include "model/objects/gameplay/QVModelObjectScreenJump.h"
#include "model/objects/gameplay/QVModelObjectTeleport.h"
#include "model/objects/gameplay/QVModelObjectTrail.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "support/ControllerTest.h"

namespace {

using Corners = std::vector<engine::Vec2>;

// Corners start at (-half, -half), go to (half, -half) and (half, half), and end at (-half, half),
// so square(5) gives (-5,-5), (5,-5), (5,5), (-5,5).
Corners square(float half) { return {{-half, -half}, {half, -half}, {half, half}, {-half, half}}; }

// Order matters as well as count: a shape with the right corners but a different starting point
// fails. A failed ASSERT here returns only from this helper, so the calling test continues with
// its next check.
void expectCorners(const std::shared_ptr<QVModelPolygon>& shape, const Corners& corners) {
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->points().size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_FLOAT_EQ(shape->points()[i].x, corners[i].x) << i;
        EXPECT_FLOAT_EQ(shape->points()[i].y, corners[i].y) << i;
    }
}

// Casts the base-typed pointer returned by T::create to T.
template <class T>
std::shared_ptr<T> create() {
    return std::static_pointer_cast<T>(T::create());
}

// Clones with both arguments false and casts the result back to T.
template <class T>
std::shared_ptr<T> copyOf(const std::shared_ptr<T>& model) {
    return std::static_pointer_cast<T>(model->clone(false, false));
}

}  // namespace

class GameplayObjectModels : public ControllerTest {};

// --- Own shapes ---

TEST_F(GameplayObjectModels, OwnShapesAreSquaresAroundTheOrigin) {
    // Each kind builds its own square around the origin: half side 5 for the flag, trail and
    // particles, and 30 for the gatekeeper, logic, menu jump and portal.
    expectCorners(create<QVModelObjectFlag>()->getCollisionShape(), square(5.0f));
    expectCorners(create<QVModelObjectGatekeeper>()->getCollisionShape(), square(30.0f));
    expectCorners(create<QVModelObjectLogic>()->getCollisionShape(), square(30.0f));
    expectCorners(create<QVModelObjectScreenJump>()->getCollisionShape(), square(30.0f));
    expectCorners(create<QVModelObjectTeleport>()->getCollisionShape(), square(30.0f));
    expectCorners(create<QVModelObjectTrail>()->getCollisionShape(), square(5.0f));
    expectCorners(create<QVModelObjectParticles>()->getCollisionShape(), square(5.0f));
}

// A clone of the flag or of the logic gets a new shape object with the same corners, while a clone
// of the portal shares the original's shape pointer.
TEST_F(GameplayObjectModels, CopiesOwnNewShapesExceptThePortal) {
    auto flag = create<QVModelObjectFlag>();
    auto flagCopy = copyOf(flag);
    EXPECT_NE(flagCopy->getCollisionShape(), flag->getCollisionShape());
    expectCorners(flagCopy->getCollisionShape(), square(5.0f));

    auto logic = create<QVModelObjectLogic>();
    EXPECT_NE(copyOf(logic)->getCollisionShape(), logic->getCollisionShape());
    // copyOf is called again here, so the corner check runs on a second, separate clone.
    expectCorners(copyOf(logic)->getCollisionShape(), square(30.0f));

    auto portal = create<QVModelObjectTeleport>();
    EXPECT_EQ(copyOf(portal)->getCollisionShape(), portal->getCollisionShape());
}

// The gatekeeper's copy owns its own square of half side 30, distinct from the original's, and its
// passed amount defaults to 1.
TEST_F(GameplayObjectModels, CopiedGatekeeperOwnsAShapeOfItsOwn) {
    auto gatekeeper = create<QVModelObjectGatekeeper>();
    auto copy = copyOf(gatekeeper);
    EXPECT_NE(copy->getCollisionShape(), gatekeeper->getCollisionShape());
    expectCorners(copy->getCollisionShape(), square(30.0f));
    EXPECT_FLOAT_EQ(copy->getPassedAmount(), 1.0f);
}

// The textures of the flag, trail and emitter are excluded from the atlas from the moment they are
// created.
TEST_F(GameplayObjectModels, TexturesAreKeptOutOfTheAtlas) {
    EXPECT_TRUE(create<QVModelObjectFlag>()->texture()->excludedFromAtlasState());
    EXPECT_TRUE(create<QVModelObjectTrail>()->texture()->excludedFromAtlasState());
    EXPECT_TRUE(create<QVModelObjectParticlesEmitter>()->texture()->excludedFromAtlasState());
}

// Flag and gatekeeper count as asset objects under isKindOf; the names checked are the factory
// defaults for gatekeeper, portal and menu jump.
TEST_F(GameplayObjectModels, FlagAndGatekeeperArePlacedAssets) {
    EXPECT_TRUE(create<QVModelObjectFlag>()->isKindOf(QVModelObjectAsset::staticTypeId()));
    EXPECT_TRUE(create<QVModelObjectGatekeeper>()->isKindOf(QVModelObjectAsset::staticTypeId()));
    EXPECT_EQ(create<QVModelObjectGatekeeper>()->name(), "Gatekeeper");
    EXPECT_EQ(create<QVModelObjectTeleport>()->name(), "Portal");
    EXPECT_EQ(create<QVModelObjectScreenJump>()->name(), "Menu Jump");
}

// --- Logic ---

TEST_F(GameplayObjectModels, NewLogicModifiesNothing) {
    // A new logic object has no modifier set, so every axis and velocity check is false; its
    // default name is "Transform".
    auto logic = create<QVModelObjectLogic>();
    EXPECT_FALSE(logic->isPositionXModified());
    EXPECT_FALSE(logic->isPositionYModified());
    EXPECT_FALSE(logic->isRotationModified());
    EXPECT_FALSE(logic->isScaleXModified());
    EXPECT_FALSE(logic->isScaleYModified());
    EXPECT_FALSE(logic->isLinearVelocityModified());
    EXPECT_FALSE(logic->isLinearVelocityXModified());
    EXPECT_FALSE(logic->isLinearVelocityYModified());
    EXPECT_FALSE(logic->isAngularVelocityModified());
    EXPECT_EQ(logic->name(), "Transform");
}

// The same map, with isXEmpty false and isYEmpty true, is unpacked into two modifiers. Scale then
// reports X modified and Y not. For linear velocity, the whole modifier counts as modified when
// only X is set, while Y alone stays unmodified.
TEST_F(GameplayObjectModels, ASetAxisOfAModifierIsModifiedAlone) {
    auto logic = create<QVModelObjectLogic>();
    installKeysFor(*logic);
    msgpack::zone zone;
    QVMessagePackMap scale(zone);
    scale.setBool("isXEmpty", false);
    scale.setBool("isYEmpty", true);
    msgpack::object_handle keep;
    logic->scaleModifier()->unpack(throughBuffer(scale, keep));
    EXPECT_TRUE(logic->isScaleXModified());
    EXPECT_FALSE(logic->isScaleYModified());

    logic->linearVelocityModifier()->unpack(throughBuffer(scale, keep));
    EXPECT_TRUE(logic->isLinearVelocityModified());
    EXPECT_FALSE(logic->isLinearVelocityYModified());
}

// getAffectedAssetId takes the leading number of the text, so "42abc" gives 42 and "abc42" gives
// 0.
TEST_F(GameplayObjectModels, AffectedAssetIdIsTheLeadingNumber) {
    auto logic = create<QVModelObjectLogic>();
    auto* affected = logic->attributeAs<QVAttributeStringList>("Affected asset");
    affected->setValue("42abc");
    EXPECT_EQ(logic->getAffectedAssetId(), 42u);
    affected->setValue("abc42");
    EXPECT_EQ(logic->getAffectedAssetId(), 0u);
}

// --- Particles ---

TEST_F(GameplayObjectModels, EmitterDefaultsTheColoursAndSpreads) {
    // getColorAt returns white at 0 and -0 and black at 1; at 0.5 it already returns the end
    // colour with no blend. Colour variation starts as transparent black. Speed, angle and life
    // spreads default to 20, 10 and 0.25, and hasVariance is 1 for speed and position but 0 for
    // the particle count.
    auto emitter = create<QVModelObjectParticlesEmitter>();
    EXPECT_EQ(emitter->getColorAt(0.0f), engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(emitter->getColorAt(-0.0f), engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(emitter->getColorAt(1.0f), engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(emitter->getColorAt(0.5f), engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(emitter->getColorVariationAt(0.0f), engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(emitter->getSpeedVariation(), 20.0f);
    EXPECT_FLOAT_EQ(emitter->getAngleVariation(), 10.0f);
    EXPECT_FLOAT_EQ(emitter->getLifeVariation(), 0.25f);
    EXPECT_EQ(emitter->speed()->hasVariance(), 1);
    EXPECT_EQ(emitter->totalParticles()->hasVariance(), 0);
    EXPECT_EQ(emitter->positionAttribute()->hasVariance(), 1);
}

// getTotalParticles truncates, so 150.9 reads as 150. The position type text maps to 1 for
// relative, 2 for grouped, and 0 for free and for text it does not list.
TEST_F(GameplayObjectModels, EmitterReadsCountAndPositionType) {
    auto emitter = create<QVModelObjectParticlesEmitter>();
    emitter->totalParticles()->setValue(150.9f);
    EXPECT_EQ(emitter->getTotalParticles(), 150);
    const std::pair<const char*, int> types[] = {
        {"kCCPositionTypeRelative", 1}, {"kCCPositionTypeGrouped", 2}, {"kCCPositionTypeFree", 0}, {"", 0}};
    for (const auto& [text, type] : types) {
        emitter->positionType()->setValue(text);
        EXPECT_EQ(emitter->getPositionType(), type) << text;
    }
}

// emitters() lists only the emitter children, in the order they were appended, skipping the trail
// between them. The list stays in step with eraseChild and removeAllChildren.
TEST_F(GameplayObjectModels, ParticlesListTheirEmitterChildrenInOrder) {
    auto particles = create<QVModelObjectParticles>();
    auto first = create<QVModelObjectParticlesEmitter>();
    auto second = create<QVModelObjectParticlesEmitter>();
    particles->appendChild(first);
    particles->appendChild(create<QVModelObjectTrail>());
    particles->appendChild(second);
    ASSERT_EQ(particles->emitters().size(), 2u);
    EXPECT_EQ(particles->emitters()[0], first);
    EXPECT_EQ(particles->emitters()[1], second);
    particles->eraseChild(first);
    ASSERT_EQ(particles->emitters().size(), 1u);
    EXPECT_EQ(particles->emitters()[0], second);
    particles->removeAllChildren(0);
    EXPECT_TRUE(particles->emitters().empty());
}

// --- Path ---

class PathRecord : public GameplayObjectModels {
protected:
    // Before each test, keys are installed for a path model plus the extra name "points", which
    // the records below need.
    void SetUp() override {
        GameplayObjectModels::SetUp();
        installKeysFor(*create<QVModelObjectPath>(), {"points"});
    }

    // A record holding only "points", as the array given.
    void readPoints(QVModelObjectPath& path, const msgpack::object& points) {
        // The record is built in a local zone, while the decoded result passed to unpack is held
        // by the fixture's keep.
        msgpack::zone zone;
        QVMessagePackMap record(zone);
        record.setObject("points", points);
        path.unpack(throughBuffer(record, keep));
    }

    // keep holds the last decoded record; zone holds the point arrays that tests build with
    // msgpack::object before passing them to readPoints.
    msgpack::object_handle keep;
    msgpack::zone zone;
};

// Two points are packed and read back into a fresh path, including a fractional coordinate, and a
// clone of the read path keeps both points.
TEST_F(PathRecord, PointsGoRoundTheRecordAndWithACopy) {
    auto path = create<QVModelObjectPath>();
    path->points = {{1.5f, -2.0f}, {30.0f, 40.25f}};
    PackedRecord record;
    packRecord(*path, record);
    auto read = create<QVModelObjectPath>();
    read->unpack(record.map);
    ASSERT_EQ(read->points.size(), 2u);
    EXPECT_FLOAT_EQ(read->points[1].y, 40.25f);
    EXPECT_EQ(copyOf(read)->points.size(), 2u);
}

// An empty record leaves the existing points untouched, so a missing "points" entry is not read as
// an empty list.
TEST_F(PathRecord, RecordWithoutPointsKeepsThem) {
    auto path = create<QVModelObjectPath>();
    path->points = {{1.0f, 2.0f}};
    msgpack::zone zone;
    QVMessagePackMap record(zone);
    path->unpack(throughBuffer(record, keep));
    EXPECT_EQ(path->points.size(), 1u);
}

// Each point is an array of two numbers. The integers 3 and 4 are read as floats, and an empty
// array clears the list, unlike a missing entry.
TEST_F(PathRecord, IntegerPairsReadAsFloatsAndAnEmptyArrayEmpties) {
    auto path = create<QVModelObjectPath>();
    readPoints(*path, msgpack::object(std::vector<std::vector<int>>{{3, 4}}, zone));
    ASSERT_EQ(path->points.size(), 1u);
    EXPECT_FLOAT_EQ(path->points[0].x, 3.0f);
    EXPECT_FLOAT_EQ(path->points[0].y, 4.0f);
    readPoints(*path, msgpack::object(std::vector<int>{}, zone));
    EXPECT_TRUE(path->points.empty());
}

// A three-number point, a plain integer and a flat array of numbers each throw
// msgpack::type_error, and the path still holds its single earlier point. In the first case a
// valid pair comes before the bad one, so this also shows the points are not partly replaced.
TEST_F(PathRecord, MalformedPointsRaiseATypeErrorAndKeepThePoints) {
    auto path = create<QVModelObjectPath>();
    path->points = {{1.0f, 2.0f}};
    EXPECT_THROW(readPoints(*path, msgpack::object(std::vector<std::vector<int>>{{1, 2}, {1, 2, 3}}, zone)),
                 msgpack::type_error);
    EXPECT_THROW(readPoints(*path, msgpack::object(7, zone)), msgpack::type_error);
    EXPECT_THROW(readPoints(*path, msgpack::object(std::vector<int>{5}, zone)), msgpack::type_error);
    EXPECT_EQ(path->points.size(), 1u);
}

// attractionForce is clamped to the range 0 to 100, so 250 reads as 100 and -3 reads as 0. The
// object asset id is the leading number of its text, and keep-velocity defaults to true.
TEST_F(GameplayObjectModels, PathAttractionStaysWithinItsRange) {
    auto path = create<QVModelObjectPath>();
    path->attractionForce()->setValue(250.0f);
    EXPECT_FLOAT_EQ(path->attractionForce()->value(), 100.0f);
    path->attractionForce()->setValue(-3.0f);
    EXPECT_FLOAT_EQ(path->attractionForce()->value(), 0.0f);
    path->attributeAs<QVAttributeStringList>("Object Asset")->setValue("88");
    EXPECT_EQ(path->getObjectAssetId(), 88u);
    EXPECT_TRUE(path->getKeepVelocity());
}

// Each kind's content size is square and identical at times 0 and 2.5: 60 for most kinds, and 30
// for the emitter and the path.
TEST_F(GameplayObjectModels, FixedContentSizesWhateverTheTime) {
    const std::pair<std::shared_ptr<QVModelObject>, float> cases[] = {
        {create<QVModelObjectFlag>(), 60.0f},        {create<QVModelObjectGatekeeper>(), 60.0f},
        {create<QVModelObjectLogic>(), 60.0f},       {create<QVModelObjectScreenJump>(), 60.0f},
        {create<QVModelObjectTeleport>(), 60.0f},    {create<QVModelObjectTrail>(), 60.0f},
        {create<QVModelObjectParticles>(), 60.0f},   {create<QVModelObjectParticlesEmitter>(), 30.0f},
        {create<QVModelObjectPath>(), 30.0f},
    };
    for (const auto& [model, side] : cases) {
        for (float time : {0.0f, 2.5f}) {
            EXPECT_FLOAT_EQ(model->getContentSizeAt(time).width, side) << model->className();
            EXPECT_FLOAT_EQ(model->getContentSizeAt(time).height, side) << model->className();
        }
    }
}

// A new emitter and a new path have no collision shape of their own, so getCollisionShape returns
// null.
TEST_F(GameplayObjectModels, EmitterAndPathAnswerTheirAssetsShape) {
    EXPECT_EQ(create<QVModelObjectParticlesEmitter>()->getCollisionShape(), nullptr);
    EXPECT_EQ(create<QVModelObjectPath>()->getCollisionShape(), nullptr);
}
