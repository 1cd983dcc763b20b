/*
 * Tests the base asset model and each asset kind derived from it. It covers how Collision Group
 * text becomes an integer, both directly and when a record is loaded. It covers how a collision
 * polygon is created, reused, cloned and sized from sprites. It checks what obstacles, UI unit
 * actors and actors set up when created, and that every kind survives the two-record round trip
 * with equal attributes and references. The ControllerTest fixture supplies the controller. Tests
 * check registration with it through getModelById.
 */
#include <gtest/gtest.h>

#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeShape.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/RecordRoundTrip.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/assets/QVModelAssetActor.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"
#include "model/resources/assets/QVModelAssetUnitActorUi.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "model/resources/shapes/QVModelCircle.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "support/ControllerTest.h"
#include "support/LogCapture.h"

using engine::Size;
using engine::Vec2;

namespace {

class ModelAsset : public ControllerTest {
protected:
    // create() returns a generic model pointer, so it is cast to reach the asset-specific getters.
    static std::shared_ptr<QVModelAsset> newAsset() {
        return std::static_pointer_cast<QVModelAsset>(QVModelAsset::create());
    }

    static void setGroup(QVModelAsset& asset, const std::string& text) {
        // This writes raw text into the string-list attribute, and getCollisionGroupId reports the
        // number parsed from it.
        asset.attributeAs<QVAttributeStringList>("Collision Group")->setValue(text);
    }
};

}  // namespace

TEST_F(ModelAsset, CollisionGroupReadsAsADecimalNumber) {
    const struct {
        const char* text;
        std::int32_t group;
    } cases[] = {
        {"3", 3},          {"12", 12},   {" 7 and more", 7},    {"\t\n42", 42},     {"+5", 5},   {"-12", -12},
        {"", 0},           {"abc", 0},   {"+-1", 0},            {"- 1", 0},         {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"2147483648", 0}, {"99999999999999", 0},
    };
    // The text is printed in quotes so leading whitespace or an empty string shows in a failure
    // message.
    for (const auto& c : cases) EXPECT_EQ(QVModelAsset::parseCollisionGroup(c.text), c.group) << '"' << c.text << '"';
}

TEST_F(ModelAsset, CollisionGroupFollowsTheAttribute) {
    auto asset = newAsset();
    // A new asset reads group 0, and the id follows the attribute after it is set and after a
    // clone.
    EXPECT_EQ(asset->getCollisionGroupId(), 0);
    setGroup(*asset, "12");
    EXPECT_EQ(asset->getCollisionGroupId(), 12);
    auto copy = std::static_pointer_cast<QVModelAsset>(asset->clone(false, false));
    EXPECT_EQ(copy->getCollisionGroupId(), 12);
}

// An empty or non-numeric group reads as 0 while loading, with a log line for text that is no number.
TEST_F(ModelAsset, ARecordWithoutANumberLoadsWithGroupZero) {
    const struct {
        const char* text;
        std::int32_t group;
        bool logged;
    } cases[] = {{"3", 3, false}, {"", 0, false}, {"none", 0, true}};
    for (const auto& c : cases) {
        auto source = newAsset();
        setGroup(*source, c.text);
        auto loaded = newAsset();
        // A fresh capture for each case means only the lines logged by that case's load are
        // counted.
        LogCapture log;
        EXPECT_NO_THROW(copyThroughRecords(*source, *loaded)) << c.text;
        EXPECT_EQ(loaded->getCollisionGroupId(), c.group) << c.text;
        // Only whether anything was logged is compared, not the number of lines or their text.
        EXPECT_EQ(!log.lines().empty(), c.logged) << c.text;
    }
}

TEST_F(ModelAsset, EnsureCollisionShapeMakesOneRegisteredPolygonAndGrowsIt) {
    auto asset = newAsset();
    EXPECT_FALSE(asset->getCollisionShape());
    // With no shape, hasValidCollisionShape is false.
    EXPECT_FALSE(asset->hasValidCollisionShape(1, 1));
    asset->ensureCollisionShape(Size(10, 10), Vec2());
    auto shape = asset->getCollisionShape();
    ASSERT_TRUE(shape);
    EXPECT_EQ(controller->getModelById(shape->id()), shape);
    // A 10 by 10 box at offset (0,0) gives corners at plus and minus 5, listed counterclockwise
    // from the lower left. The polygon is registered with the controller.
    EXPECT_EQ(shape->points(), (std::vector<Vec2>{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}));
    EXPECT_TRUE(asset->hasValidCollisionShape(1, 1));
    asset->ensureCollisionShape(Size(10, 10), Vec2());
    EXPECT_EQ(asset->getCollisionShape(), shape);
    // A second call keeps the same polygon object, but its point count goes from 4 to 8.
    EXPECT_EQ(shape->pointCount(), 8);
}

TEST_F(ModelAsset, AShapeBox2DWouldRefuseCountsAsMissing) {
    auto asset = newAsset();
    auto line = controller->createPolygon();
    // Three points on one line enclose no area.
    for (Vec2 p : {Vec2(0, 0), Vec2(20, 0), Vec2(40, 0)}) line->addPoint(p, true);
    asset->attributeAs<QVAttributeShape>("Collision Shape")->setModel(line);
    EXPECT_FALSE(asset->hasValidCollisionShape(1, 1));
    // The validity check and createShape agree that this polygon makes no physics shape.
    EXPECT_FALSE(line->createShape(1, 1).shape);
}

TEST_F(ModelAsset, ACopyOwnsAClonedShape) {
    auto asset = newAsset();
    controller->addModel(asset);
    asset->ensureCollisionShape(Size(), Vec2());
    // With the first clone flag true, the copy gets its own polygon with equal points instead of
    // sharing the original's.
    auto copy = std::static_pointer_cast<QVModelAsset>(asset->clone(true, false));
    ASSERT_TRUE(copy->getCollisionShape());
    EXPECT_NE(copy->getCollisionShape(), asset->getCollisionShape());
    EXPECT_EQ(copy->getCollisionShape()->points(), asset->getCollisionShape()->points());
}

TEST_F(ModelAsset, ObstacleWithoutSpritesGetsATenPointBox) {
    auto obstacle = std::static_pointer_cast<QVModelAssetObstacle>(QVModelAssetObstacle::create());
    // Clearing the idle sprites still leaves an obstacle with a default 10 by 10 box centred on
    // the origin.
    obstacle->setIdleSprites(nullptr);
    ASSERT_TRUE(obstacle->getCollisionShape());
    EXPECT_EQ(obstacle->getCollisionShape()->points(), (std::vector<Vec2>{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}));
}

TEST_F(ModelAsset, CollisionBoxFromSpritesTakesTheFirstFrameAndTheOffset) {
    auto asset = newAsset();
    auto sprites = std::static_pointer_cast<QVModelSpriteContainer>(QVModelSpriteContainer::create());
    auto sprite = QVModelSprite::create();
    sprite->attributeAs<QVAttributeSize>("Size")->setValue(Size(40, 20));
    sprites->appendChild(sprite);
    sprites->setOffset(Vec2(2, 4));
    asset->setCollisionBoxFromSprites(sprites);
    ASSERT_TRUE(asset->getCollisionShape());
    // The first sprite is 40 by 20, so the half sizes are 20 and 10, and the offset (2,4) is
    // subtracted from the corners. The x range is -20-2 = -22 to 20-2 = 18, and the y range is
    // -10-4 = -14 to 10-4 = 6.
    EXPECT_EQ(asset->getCollisionShape()->points(), (std::vector<Vec2>{{-22, -14}, {18, -14}, {18, 6}, {-22, 6}}));
}

TEST_F(ModelAsset, ObstacleIdleSpritesBuildItsAnimationAndBox) {
    auto obstacle = std::static_pointer_cast<QVModelAssetObstacle>(QVModelAssetObstacle::create());
    auto sprites = std::static_pointer_cast<QVModelSpriteContainer>(QVModelSpriteContainer::create());
    auto sprite = QVModelSprite::create();
    sprite->attributeAs<QVAttributeSize>("Size")->setValue(Size(30, 10));
    sprites->appendChild(sprite);
    // Setting idle sprites on an obstacle also makes an idle animation registered with the
    // controller and a box from the first sprite. A 30 by 10 sprite with no offset gives corners
    // at plus or minus 15 and plus or minus 5.
    obstacle->setIdleSprites(sprites);
    EXPECT_EQ(obstacle->getIdleSprites(), sprites);
    ASSERT_TRUE(obstacle->getIdleAnimation());
    EXPECT_EQ(controller->getModelById(obstacle->getIdleAnimation()->id()), obstacle->getIdleAnimation());
    ASSERT_TRUE(obstacle->getCollisionShape());
    EXPECT_EQ(obstacle->getCollisionShape()->points(), (std::vector<Vec2>{{-15, -5}, {15, -5}, {15, 5}, {-15, 5}}));
    // A copy's animation attribute starts without a container.
    auto copy = std::static_pointer_cast<QVModelAssetObstacle>(obstacle->clone(false, false));
    EXPECT_FALSE(copy->getIdleSprites());
}

TEST_F(ModelAsset, ObstacleAttributesFollowTheAssetBase) {
    auto obstacle = QVModelAssetObstacle::create();
    const char* names[] = {"Name",           "Collision Shape", "Collision Group", "Idle Animation",
                           "Defeated Animation", "Idle Sound",   "Death Sound",     "WakeUp Sound"};
    // An obstacle has the three base asset attributes followed by its own five, and no idle
    // sprites by default.
    ASSERT_EQ(obstacle->attributeCount(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(obstacle->attributeAt(i)->name(), names[i]);
    EXPECT_EQ(obstacle->name(), "Obstacle");
    EXPECT_FALSE(std::static_pointer_cast<QVModelAsset>(obstacle)->getIdleSprites());
}

TEST_F(ModelAsset, AUiUnitActorOwnsAContainerWithOneSprite) {
    auto actor = std::static_pointer_cast<QVModelAssetUnitActorUi>(QVModelAssetUnitActorUi::create());
    auto sprites = actor->getIdleSprites();
    ASSERT_TRUE(sprites);
    EXPECT_EQ(sprites->children().size(), 1u);
    // A UI unit actor creates its container with one sprite as it is constructed, and that
    // container is not registered with the controller.
    EXPECT_FALSE(controller->getModelById(sprites->id()));

    auto copy = std::static_pointer_cast<QVModelAssetUnitActorUi>(actor->clone(false, false));
    ASSERT_TRUE(copy->getIdleSprites());
    EXPECT_NE(copy->getIdleSprites(), sprites);
    ASSERT_EQ(copy->getIdleSprites()->children().size(), 1u);
    // The clone gets a new container and a new sprite, not shared ones.
    EXPECT_NE(copy->getIdleSprites()->children()[0], sprites->children()[0]);
    EXPECT_TRUE(copy->isKindOf(QVModelAssetUnitActor::staticTypeId()));
    // A plain unit actor, unlike the UI one, starts without a container.
    EXPECT_FALSE(std::static_pointer_cast<QVModelAsset>(QVModelAssetUnitActor::create())->getIdleSprites());
}

TEST_F(ModelAsset, ANewActorCanBeSelected) {
    auto actor = std::static_pointer_cast<QVModelAssetActor>(QVModelAssetActor::create());
    EXPECT_EQ(actor->name(), "Actor");
    // A new actor can be selected, has an empty purchase method and has a zero price.
    EXPECT_TRUE(actor->getCanBeSelected());
    EXPECT_EQ(actor->getPurchaseMethod(), "");
    EXPECT_FLOAT_EQ(actor->getPrice(), 0.0f);
}

// Every asset kind comes back from its two records with the same attributes and references.
TEST_F(ModelAsset, RecordRoundTripOfEveryAssetKind) {
    const struct {
        const char* className;
        // The class name is checked on the loaded model, so each create function must build
        // exactly the listed class.
        std::shared_ptr<QVModel> (*create)();
    } kinds[] = {
        {"QVModelAsset", QVModelAsset::create},
        {"QVModelAssetObstacle", QVModelAssetObstacle::create},
        {"QVModelAssetUnitActor", QVModelAssetUnitActor::create},
        {"QVModelAssetUnitActorUi", QVModelAssetUnitActorUi::create},
        {"QVModelAssetActor", QVModelAssetActor::create},
        {"QVModelAssetCharacter", QVModelAssetCharacter::create},
        {"QVModelAssetPowerup", QVModelAssetPowerup::create},
    };
    for (const auto& kind : kinds) {
        // Each kind starts from a cleaned controller, so models from the previous kind are not
        // carried into its records.
        controller->clean();
        auto source = std::static_pointer_cast<QVModelAsset>(kind.create());
        source->setName("Source");
        setGroup(*source, "4");
        source->ensureCollisionShape(Size(20, 30), Vec2(1, 2));
        auto sound = QVModelSound::create();
        controller->addModel(sound);
        // Every attribute gets a non-default value by class: floats 2.5, bools flipped, text
        // labelled with its name, and sound references set to one registered sound. This way a
        // field that is dropped in the round trip shows up as a difference.
        for (QVBaseAttribute* attribute : source->attributes()) {
            if (auto* number = dynamic_cast<QVAttributeFloat*>(attribute)) number->setValue(2.5f);
            if (auto* flag = dynamic_cast<QVAttributeBool*>(attribute)) flag->setValue(!flag->value());
            // Name is set above, and Collision Group must keep "4" so the loaded id can be checked
            // as a number.
            if (auto* text = dynamic_cast<QVAttributeString*>(attribute); text && attribute->name() != "Name" &&
                                                                           attribute->name() != "Collision Group")
                text->setValue("text of " + attribute->name());
            if (auto* reference = dynamic_cast<QVAttributeSound*>(attribute))
                reference->setModel(std::static_pointer_cast<QVModelSound>(sound));
        }

        auto loaded = std::static_pointer_cast<QVModelAsset>(kind.create());
        copyThroughRecords(*source, *loaded);
        EXPECT_STREQ(loaded->className(), kind.className);
        // The records are compared as sorted name = value text, so a mismatch prints the differing
        // key.
        EXPECT_EQ(attributesRecord(*loaded), attributesRecord(*source)) << kind.className;
        EXPECT_EQ(connectionsRecord(*loaded), connectionsRecord(*source)) << kind.className;
        EXPECT_EQ(loaded->getCollisionGroupId(), 4) << kind.className;
        // The loaded asset refers to the very polygon the source created, not a copy of it.
        EXPECT_EQ(loaded->getCollisionShape(), source->getCollisionShape()) << kind.className;
    }
}
