/*
 * Tests the gun a character gets when its asset has a bullet animation with frames. The gun is a
 * spawner unit that rides on the character, fires on the shoot action and spawns bullets. Bullets
 * copy the character's damage, and in these tests they destroy only enemies. The fixture gives the
 * hero asset a 40 × 40 shape and places characters in the camera layer of the running world, with
 * physics and input registration. Bullets are the camera's children flagged as spawned copies,
 * which excludes the gun itself because it is the character's child.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UnitTestSupport.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "screens/QVPContactListener.h"

namespace {

constexpr int kShoot = QVPObjectAssetUnit::kShootAction;

class GunTest : public UnitTest {
protected:
    // Each test gets a fresh hero asset, so bullet looks and damage components do not carry over.
    void SetUp() override {
        UnitTest::SetUp();
        hero = QVModel::makeModel<QVModelAssetCharacter>("Hero");
        hero->ensureCollisionShape({40, 40}, engine::Vec2::ZERO);
    }

    // A bullet look of one image; its picture has the size, or none for a zero size.
    void giveBulletLook(const engine::Size& pictureSize, bool withFrame = true) {
        // With withFrame false the look has no children. A zero width keeps the image without a
        // picture. Tests call this before placing the character.
        auto look = QVModel::makeModel<QVModelAnimation>("Pellet");
        look->setDuration(1.0f);
        if (withFrame) {
            auto image = QVModel::makeModel<QVModelObjectImage>("Pellet Image");
            if (pictureSize.width > 0.0f) {
                auto sprites = std::static_pointer_cast<QVModelSpriteContainer>(QVModelSpriteContainer::create());
                auto sprite = QVModelSprite::create();
                sprite->attributeAs<QVAttributeSize>("Size")->setValue(pictureSize);
                sprites->appendChild(sprite);
                image->setImage(sprites);
            }
            look->appendChild(image);
        }
        hero->attributeAs<QVAttributeAnimation>("Bullet Animation")->setModel(look);
    }

    // The character placed in the running world at the point with its z order.
    QVPObjectAssetCharacter* placedHero(const engine::Vec2& at = {100, 100}, int zOrder = 5) {
        // The character is added to the camera with its z order before it gets its world layer,
        // body and input registration.
        auto placed = QVModel::makeModel<QVModelObjectAssetCharacter>("Hero");
        placed->setAsset(hero);
        placed->setPosition(at);
        QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(placed);
        camera->addChild(character, zOrder);
        character->setWorldLayer(camera);
        character->initPhysics(&world, true);
        QVPInputController::getInstance()->addCharacter(character);
        return character;
    }

    // The gun is not counted: it hangs under the character, not the camera.
    std::vector<QVPObjectAssetUnit*> bullets() const {
        std::vector<QVPObjectAssetUnit*> found;
        for (engine::Node* child : camera->getChildren()) {
            auto* unit = dynamic_cast<QVPObjectAssetUnit*>(child);
            if (unit && unit->hasTypeFlag(QVPObject::kSpawnedCopy)) found.push_back(unit);
        }
        return found;
    }

    // One frame of the field: every object once, as the world walks them.
    void frame(float dt) {
        // The list is copied so that bullets spawned during updates do not disturb the loop, and
        // new bullets wait for the next frame. Retaining each child keeps it alive if another
        // child's update removes it.
        std::vector<engine::Node*> children = camera->getChildren();
        for (engine::Node* child : children) child->retain();
        for (engine::Node* child : children) child->update(dt);
        for (engine::Node* child : children) {
            auto* object = dynamic_cast<QVPObject*>(child);
            // Objects marked removed leave the camera here, after every object has updated, and
            // the matching release then drops the loop's reference.
            if (object && object->state() == QVPObject::kRemoved) camera->removeChild(child, true);
            child->release();
        }
    }

    std::shared_ptr<QVModelAssetCharacter> hero;
};

}  // namespace

TEST_F(GunTest, IsBuiltOnlyForABulletLookWithFrames) {
    struct Case {
        const char* name;
        bool look;
        bool frame;
        bool gun;
    };
    const Case cases[] = {
        {"no bullet look", false, false, false},
        {"an empty bullet look", true, false, false},
        {"a bullet look of one image", true, true, true},
    };
    runWorld();
    for (const Case& c : cases) {
        // The attribute is cleared on each pass so that a case without a look really has none.
        hero->attributeAs<QVAttributeAnimation>("Bullet Animation")->setModel(nullptr);
        if (c.look) giveBulletLook({}, c.frame);
        QVPObjectAssetCharacter* character = placedHero();
        EXPECT_EQ(character->gun() != nullptr, c.gun) << c.name;
        // Building the body a second time must still leave exactly one gun among the character's
        // children.
        character->initPhysics(&world, true);
        size_t guns = 0;
        for (engine::Node* child : character->getChildren())
            if (dynamic_cast<QVPObjectAssetUnit*>(child)) ++guns;
        EXPECT_EQ(guns, c.gun ? 1u : 0u) << c.name << ": a body made again keeps its one gun";
    }
}

TEST_F(GunTest, IsAShootingSpawnerRidingOnTheCharacter) {
    giveBulletLook({});
    runWorld();
    QVPObjectAssetCharacter* character = placedHero({100, 100}, 5);
    QVPObjectAssetUnit* gun = character->gun();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->getParent(), character);
    // A character at z order 5 puts its gun at 4, one below it.
    EXPECT_EQ(gun->getLocalZOrder(), 4);
    EXPECT_EQ(gun->typeFlags(), QVPObject::kCharacter);
    EXPECT_TRUE(gun->isCharacterPart());
    EXPECT_EQ(gun->worldLayer(), camera);
    EXPECT_EQ(gun->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(gun->collisionKind(), 0);
    EXPECT_EQ(gun->destroyType(), QVPObjectAsset::kDestroyEnemyCollision);
    EXPECT_TRUE(gun->isLinearMovement());
    // The gun has a sensor body and moves linearly at (60, 0) with no collision kind.
    EXPECT_EQ(gun->velocity(), engine::Vec2(60, 0));
    ASSERT_NE(gun->body(), nullptr);
    EXPECT_TRUE(gun->body()->GetFixtureList()->IsSensor());

    auto model = std::dynamic_pointer_cast<QVModelObjectAssetUnit>(gun->objectModel());
    ASSERT_TRUE(model);
    // The gun's model spawns on the shoot trigger, and its bullet asset is named after the look
    // and idles with the hero's bullet animation.
    EXPECT_EQ(model->getSpawnAction(), "kShootingSpawning");
    EXPECT_EQ(model->zDepthAttribute()->value(), 4);
    auto bullet = model->getObstacleAsset();
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->name(), "Pellet");
    EXPECT_EQ(bullet->getIdleAnimation(), hero->getBulletAnimation());

    QVPInputController::getInstance()->pressAction(kShoot, nullptr);
    EXPECT_TRUE(gun->isSpawnTriggerPressed());
    EXPECT_TRUE(character->isShooting());
    QVPInputController::getInstance()->releaseAction(kShoot, nullptr);
    EXPECT_FALSE(gun->isSpawnTriggerPressed());
}

// The gun is the character's own: building one, as each world entered does
// for its characters, leaves nothing behind in the model registry.
TEST_F(GunTest, LeavesTheModelRegistryAsItWas) {
    giveBulletLook({});
    runWorld();
    // Three placements and removals must leave the model count as it was. The gun's spawner stays
    // a child of the gun model rather than a registered model.
    const std::size_t registered = QVModelController::shared()->modelCount();
    for (int world = 0; world < 3; ++world) {
        QVPObjectAssetCharacter* character = placedHero();
        ASSERT_NE(character->gun(), nullptr);
        auto gun = std::dynamic_pointer_cast<QVModelObjectAssetUnit>(character->gun()->objectModel());
        ASSERT_TRUE(gun && gun->hasSpawner()) << "the spawner stays the gun's child";
        camera->removeChild(character, true);
    }
    EXPECT_EQ(QVModelController::shared()->modelCount(), registered);
}

TEST_F(GunTest, TheBulletsShapeIsItsFirstPictureOrATenPointBox) {
    struct Case {
        engine::Size picture;
        float halfWidth;
        float halfHeight;
    };
    // A picture-less look gives a 10 × 10 box, so the half-size is 5. A 24 × 12 picture gives
    // half-sizes 12 and 6. The shape is centred, so the largest coordinate is the half-size.
    const Case cases[] = {{{}, 5.0f, 5.0f}, {{24, 12}, 12.0f, 6.0f}};
    runWorld();
    for (const Case& c : cases) {
        giveBulletLook(c.picture);
        QVPObjectAssetUnit* gun = placedHero()->gun();
        ASSERT_NE(gun, nullptr);
        auto shape = gun->objectModel()->getCollisionShape();
        ASSERT_TRUE(shape);
        float maxX = 0.0f, maxY = 0.0f;
        for (const engine::Vec2& point : shape->points()) {
            maxX = std::max(maxX, point.x);
            maxY = std::max(maxY, point.y);
        }
        EXPECT_FLOAT_EQ(maxX, c.halfWidth) << c.picture.width;
        EXPECT_FLOAT_EQ(maxY, c.halfHeight) << c.picture.width;
    }
}

TEST_F(GunTest, FiresAtOnceOnAPressThenEveryQuarterSecondWhileHeld) {
    giveBulletLook({});
    runWorld();
    placedHero();
    QVPInputController* input = QVPInputController::getInstance();
    std::vector<size_t> counts;
    input->pressAction(kShoot, nullptr);
    for (int i = 0; i < 7; ++i) {
        frame(0.1f);
        counts.push_back(bullets().size());
    }
    // At 0.1 s frames, the shot comes on the first frame. The quarter second is passed three
    // frames after each shot, so bullets appear on frames 1, 4 and 7.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 1, 2, 2, 2, 3}));
    input->releaseAction(kShoot, nullptr);
    frame(0.1f);
    frame(0.1f);
    // Releasing stops firing, and a fresh press fires on the very next frame without waiting out
    // the interval.
    EXPECT_EQ(bullets().size(), 3u) << "nothing while released";
    input->pressAction(kShoot, nullptr);
    frame(0.1f);
    EXPECT_EQ(bullets().size(), 4u) << "a new press fires at once";
    for (QVPObjectAssetUnit* bullet : bullets()) {
        EXPECT_FALSE(bullet->isCharacterPart());
        EXPECT_TRUE(bullet->hasTypeFlag(QVPObject::kUnit));
    }
}

TEST_F(GunTest, BulletsCarryTheCharactersDamageAndHarmOnlyEnemies) {
    auto damage = QVModel::makeModel<QVModelComponentDamage>("Hero Damage");
    damage->setDamage(3);
    damage->setDamageDelay(0.5f);
    hero->appendChild(damage);
    giveBulletLook({});
    runWorld();
    QVPObjectAssetCharacter* character = placedHero();
    QVPInputController::getInstance()->pressAction(kShoot, nullptr);
    frame(0.1f);
    ASSERT_EQ(bullets().size(), 1u);
    QVPObjectAssetUnit* bullet = bullets().front();
    auto copied = bullet->model()->getAsset()->firstChildOfClass<QVModelComponentDamage>();
    ASSERT_TRUE(copied);
    // The bullet's asset carries a copy of the hero's damage component with the same damage of 3
    // and delay of 0.5.
    EXPECT_EQ(copied->damage(), 3);
    EXPECT_FLOAT_EQ(copied->damageDelay(), 0.5f);

    // Contact damage is one-way per call. A bullet kills an enemy, and an enemy kills a bullet,
    // but a bullet harms neither its own character nor a platform.
    QVPObjectAssetUnit* enemy = placedUnit(unitModel("kEnemyObjectType"));
    QVPObjectAsset::applyContactDamage(bullet, enemy);
    EXPECT_TRUE(enemy->isKillPending());
    QVPObjectAsset::applyContactDamage(enemy, bullet);
    EXPECT_TRUE(bullet->isKillPending()) << "an enemy destroys the bullet";
    QVPObjectAsset::applyContactDamage(bullet, character);
    EXPECT_FALSE(character->isKillPending());
    QVPObjectAssetUnit* platform = placedUnit(unitModel("kPlatformObjectType"));
    QVPObjectAsset::applyContactDamage(bullet, platform);
    EXPECT_FALSE(platform->isKillPending());
}

TEST_F(GunTest, ABulletFlyingIntoAnEnemyRemovesBoth) {
    giveBulletLook({});
    runWorld();
    QVPContactListener listener;
    world.SetContactListener(&listener);
    placedHero({100, 100});
    auto enemyModel = unitModel("kEnemyObjectType");
    enemyModel->setPosition({400, 100});
    enemyModel->linearVelocityAttribute()->setValue(engine::Vec2::ZERO, true);
    QVPObjectAssetUnit* enemy = placedUnit(enemyModel);
    // The enemy is retained so that its state can still be read after frame() removes it from the
    // camera.
    enemy->retain();
    QVPInputController::getInstance()->pressAction(kShoot, nullptr);
    frame(1.0f / 60.0f);
    QVPInputController::getInstance()->releaseAction(kShoot, nullptr);
    ASSERT_EQ(bullets().size(), 1u);
    // Stepping stops as soon as the enemy is removed, within at most 30 steps of 1/60 s.
    for (int i = 0; i < 30 && enemy->state() != QVPObject::kRemoved; ++i) {
        world.Step(1.0f / 60.0f, 8, 3);
        frame(1.0f / 60.0f);
    }
    EXPECT_EQ(enemy->state(), QVPObject::kRemoved);
    // One more frame removes the bullet, which was marked in the same contact.
    frame(1.0f / 60.0f);
    EXPECT_TRUE(bullets().empty());
    enemy->release();
    // The listener is a local, so the world must stop pointing at it before the test returns.
    world.SetContactListener(nullptr);
}
