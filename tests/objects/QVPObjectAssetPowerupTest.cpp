/*
 * Tests for power-up objects inside a running 2D world. The fixture enters a field scene, places a
 * character, and builds each power-up from a spec. The spec gives a registered asset with a 40 ×
 * 40 collision shape, its type, duration, coin reward and label flag, plus an optional idle
 * animation. A power-up is collected by a contact followed by one update. Tests then read its
 * effect on the scene, the character, the physics world or the score and checkpoint records, and
 * end it by changing its state. Balanced saves of the global gameplay settings are checked through
 * saveDepth.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QVPixelFont.h"
#include "app/QVCheckpointRecord.h"
#include "app/QVScoreRecord.h"
#include "engine/2d/Label.h"
#include "engine/scene/Scene.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/media/QVModelFont.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPObjectAssetPowerup.h"
#include "screens/QVPScreen.h"
#include "screens/QVPScreenUiController.h"
#include "screens/World2DTestSupport.h"

namespace {

// Brace initialisation fills the fields in order: {kind, duration, coins, showCoins, idle}. The
// defaults give an untimed coin with no reward and no label, but with an idle animation.
struct PowerupSpec {
    std::string kind = "kPowerupCoin";
    float duration = 0.0f;
    float coins = 0.0f;
    bool showCoins = false;
    bool idle = true;
};

// A running world "Field" with one empty section, a pixel font and a
// character in play; power-ups are made on its field.
class PowerupWorld : public World2DTest {
protected:
    void SetUp() override {
        World2DTest::SetUp();
        if (IsSkipped()) return;
        // Score and checkpoint tables are emptied before and after each test, so record counts and
        // coin totals start from nothing.
        scoreTable().clear();
        checkpointTable().clear();
        auto font = registered<QVModelFont>("Digits");
        // The font file is created on disk, directory first, at the path the registered font model
        // gives.
        std::filesystem::create_directories(std::filesystem::path(font->fontPath()).parent_path());
        QVPixelFont::writeFont(font->fontPath(), 1);
        node = registered<QVNodeScene>("Field Node");
        node->appendChild(field);
        addSection("First");
        QVPScreenScene::installWorldSceneCreator();
    }
    void TearDown() override {
        // Clears the scene creator installed in SetUp so later tests start without it.
        QVPNavigationController::setWorldSceneCreator(nullptr);
        scoreTable().clear();
        checkpointTable().clear();
        World2DTest::TearDown();
    }

    QVPScreenScene* run() {
        // enterField can fail and return null, so callers assert on run()'s result before touching
        // running or hero.
        running = enterField(node);
        if (!running) return nullptr;
        auto placed = placedHero();
        placed->setPosition({300, 300});
        hero = QVPObjectAssetCharacter::create(placed);
        addToField(hero);
        QVPInputController::getInstance()->addCharacter(hero);
        return running;
    }

    void addToField(QVPObjectAsset* object) {
        running->gameFieldCamera()->addChild(object);
        object->setWorldLayer(running->gameFieldCamera());
        object->initPhysics(running->getPhysicsWorld(), false);
    }

    std::shared_ptr<QVModelAssetPowerup> powerupAsset(const PowerupSpec& spec) {
        auto asset = registered<QVModelAssetPowerup>(spec.kind);
        // Every power-up gets a 40 × 40 shape centred on its position.
        asset->ensureCollisionShape({40, 40}, engine::Vec2::ZERO);
        asset->attributeAs<QVAttributeStringList>("Powerup Type")->setValue(spec.kind, true);
        asset->attributeAs<QVAttributeFloat>("Duration")->setValue(spec.duration, true);
        asset->attributeAs<QVAttributeFloat>("Reward Coins")->setValue(spec.coins, true);
        asset->attributeAs<QVAttributeBool>("Show coin reward")->setValue(spec.showCoins, true);
        // The idle animation holds a single image. The body test shows that only power-ups built
        // with one get a body.
        if (spec.idle) {
            auto idle = registered<QVModelAnimation>(spec.kind + " Idle");
            idle->appendChild(QVModel::makeModel<QVModelObjectImage>("Idle Image"));
            asset->attributeAs<QVAttributeAnimation>("Idle Animation")->setModel(idle);
        }
        return asset;
    }

    // A power-up at the point, on the field while a world runs.
    QVPObjectAssetPowerup* powerup(const PowerupSpec& spec, const engine::Vec2& at = {500, 300}) {
        auto placed = QVModel::makeModel<QVModelObjectAssetPowerup>(spec.kind);
        placed->setAsset(powerupAsset(spec));
        placed->setPosition(at);
        QVPObjectAssetPowerup* made = QVPObjectAssetPowerup::create(placed);
        // Without a running world the power-up stays off any field and gets no physics, as the
        // no-world test needs.
        if (running) addToField(made);
        return made;
    }

    static void collect(QVPObjectAssetPowerup* powerup, QVPObject* by) {
        // The contact only queues the trigger; the zero-length update applies it.
        powerup->beginContact(by, nullptr, true);
        powerup->update(0.0f);
    }

    std::shared_ptr<QVNodeScene> node;
    QVPScreenScene* running = nullptr;
    QVPObjectAssetCharacter* hero = nullptr;
};

}  // namespace

TEST_F(PowerupWorld, EachKindActsWhileActiveAndIsUndoneWhenItEnds) {
    ASSERT_NE(run(), nullptr);
    struct Case {
        const char* kind;
        std::function<bool()> inEffect;
    };
    b2World* physics = running->getPhysicsWorld();
    // Each case names the sign that a kind is in effect. The gameplay case looks for the gravity
    // (0, -10) set below, read from the physics world.
    const Case cases[] = {
        {"kPowerupMagnet", [&] { return running->isMagnetActive(); }},
        {"kPowerupStrike", [&] { return hero->hasActivePowerups() && hero->body()->GetLinearVelocity().x == 30.0f; }},
        {"kPowerupInvincibility", [&] { return hero->hasActivePowerups(); }},
        {"kPowerupGameplay", [&] { return physics->GetGravity().y == -10.0f; }},
        {"kPowerupRestartCheckpoint", [&] { return running->pendingRequest() == 4; }},
    };
    for (const Case& c : cases) {
        QVPObjectAssetPowerup* item = powerup({c.kind, 5.0f});
        // Set on every asset; the gameplay case checks for it in the physics world.
        item->model()->getAsset()->attributeAs<QVAttributePoint>("Gravity")->setValue(engine::Vec2(0, -10), true);
        EXPECT_FALSE(c.inEffect()) << c.kind;
        collect(item, hero);
        EXPECT_TRUE(item->isActivated()) << c.kind;
        EXPECT_TRUE(c.inEffect()) << c.kind;
        // Clears the velocity the strike set, so the next case starts with the hero at rest.
        hero->body()->SetLinearVelocity({0, 0});
        // With no coin label to animate, dying goes straight to removed, and that ends the effect.
        item->setState(QVPObject::kDying);
        EXPECT_EQ(item->state(), QVPObject::kRemoved) << c.kind << ": no label to wait for";
        // A restart request is not taken back when the power-up ends, so that case skips the
        // after-check.
        if (std::string(c.kind) != "kPowerupRestartCheckpoint") {
            EXPECT_FALSE(c.inEffect()) << c.kind;
        }
    }
    // Every settings save these effects made was matched by a restore.
    EXPECT_EQ(QVPGameplaySettings::getInstance()->saveDepth(), 0);
}

TEST_F(PowerupWorld, ACheckpointIsSavedWhereThePowerupStands) {
    ASSERT_NE(run(), nullptr);
    // The checkpoint is saved at the power-up's (640, 120), not at the hero's (300, 300).
    collect(powerup({"kPowerupCheckpoint"}, {640, 120}), hero);
    EXPECT_EQ(checkpointRecord("Field").position, engine::Vec2(640, 120));
}

TEST_F(PowerupWorld, ASecondTimedPowerupOfAKindEndsTheFirstButCoinsNeverEndEachOther) {
    ASSERT_NE(run(), nullptr);
    // A magnet taken while another runs ends the first, yet magnet mode stays on through the
    // second. Two coins both stay triggered.
    for (const auto& [kind, firstEnds] :
         std::vector<std::pair<std::string, bool>>{{"kPowerupMagnet", true}, {"kPowerupCoin", false}}) {
        QVPObjectAssetPowerup* first = powerup({kind, 5.0f});
        QVPObjectAssetPowerup* second = powerup({kind, 5.0f});
        collect(first, hero);
        collect(second, hero);
        EXPECT_EQ(first->isActivated(), !firstEnds) << kind;
        EXPECT_TRUE(second->isActivated()) << kind;
        EXPECT_EQ(first->state(), firstEnds ? QVPObject::kRemoved : QVPObject::kTriggered) << kind;
        if (kind == "kPowerupMagnet") {
            EXPECT_TRUE(running->isMagnetActive());
        }
        // Both are removed so the next kind starts with no leftovers.
        first->setState(QVPObject::kRemoved);
        second->setState(QVPObject::kRemoved);
    }
}

TEST_F(PowerupWorld, RewardsGoToTheGlobalAndTheWorldRecordsAndLabelsFlyASecond) {
    ASSERT_NE(run(), nullptr);
    // Preset so the expected totals below show rewards added to existing counts.
    scoreRecord("Field").coins = {4, 5, 100};
    struct Case {
        bool showCoins;
        std::vector<float> steps;
        std::vector<int> states;
    };
    // Without a label the coin is removed on its first update. With a label it stays dying at 0
    // and 0.5 seconds and is removed once 1.1 seconds have passed.
    const Case cases[] = {
        {false, {0.0f}, {QVPObject::kRemoved}},
        {true, {0.0f, 0.5f, 0.6f}, {QVPObject::kDying, QVPObject::kDying, QVPObject::kRemoved}},
    };
    int collected = 0;
    for (const Case& c : cases) {
        QVPObjectAssetPowerup* coin = powerup({"kPowerupCoin", 0.0f, 3.0f, c.showCoins});
        EXPECT_EQ(coin->coinLabel() != nullptr, c.showCoins);
        coin->beginContact(hero, nullptr, true);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            coin->update(c.steps[i]);
            EXPECT_EQ(coin->state(), c.states[i]) << c.showCoins << " step " << i;
        }
        // Counted before the label check so both cases add to the totals.
        ++collected;
        if (!coin->coinLabel()) continue;
        EXPECT_EQ(coin->coinLabel()->getString(), "3");
        EXPECT_FALSE(coin->coinLabel()->isVisible());
        // A huge step after removal must not bring the label's opacity back.
        coin->update(1e30f);
        EXPECT_EQ(coin->coinLabel()->getOpacity(), 0) << "a spent label stays transparent";
    }
    // With two coins of 3, the world's current goes from 4 to 10, its total from 100 to 106 and
    // its best to 10. The global record, emptied in SetUp, reaches 6.
    const QVScoreRecord& world = scoreRecord("Field");
    EXPECT_EQ(world.coins.current, 4 + 3 * collected);
    EXPECT_EQ(world.coins.total, 100 + 3 * collected);
    EXPECT_EQ(world.coins.best, 4 + 3 * collected);
    EXPECT_EQ(scoreRecord("").coins.current, 3 * collected);
}

TEST_F(PowerupWorld, ALabelHalfwayIsHalfTransparentOnItsArc) {
    ASSERT_NE(run(), nullptr);
    QVPObjectAssetPowerup* coin = powerup({"kPowerupCoin", 0.0f, 2.0f, true});
    ASSERT_NE(coin->coinLabel(), nullptr);
    coin->beginContact(hero, nullptr, true);
    coin->update(0.0f);
    // Half of the one-second flight: opacity 255 × 0.5 = 127.5, read back as 127.
    coin->update(0.5f);
    EXPECT_EQ(coin->coinLabel()->getOpacity(), 127);
    EXPECT_NEAR(coin->coinLabel()->getPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(coin->coinLabel()->getPosition().y, 60.0f - 10.0f, 1e-3f);
}

TEST_F(PowerupWorld, ContactsFromOthersThanLiveCharactersAreRefused) {
    ASSERT_NE(run(), nullptr);
    struct Case {
        const char* what;
        std::function<void(QVPObjectAssetCharacter&)> prepare;
        bool collected;
    };
    // Only an ordinary live character is accepted. A spawned copy, a non-character or a dying
    // character leaves no pending state and no recorded character.
    const Case cases[] = {
        {"a character", [](QVPObjectAssetCharacter&) {}, true},
        {"a spawned copy", [](QVPObjectAssetCharacter& c) { c.setTypeFlags(QVPObject::kCharacter | QVPObject::kSpawnedCopy); }, false},
        {"not a character", [](QVPObjectAssetCharacter& c) { c.setTypeFlags(QVPObject::kUnit); }, false},
        {"a dying character", [](QVPObjectAssetCharacter& c) { c.setState(QVPObject::kDying); }, false},
    };
    for (const Case& c : cases) {
        // A fresh character, off the field, so the cases' changes never touch the hero.
        auto placed = QVModel::makeModel<QVModelObjectAssetCharacter>("Other");
        QVPObjectAssetCharacter* other = QVPObjectAssetCharacter::create(placed);
        c.prepare(*other);
        QVPObjectAssetPowerup* item = powerup({"kPowerupCoin"});
        item->beginContact(other, nullptr, true);
        EXPECT_EQ(item->pendingState(), c.collected ? QVPObject::kTriggered : QVPObject::kNoPendingState) << c.what;
        EXPECT_EQ(item->character() == other, c.collected) << c.what;
        // Removing the item closes each case before the next power-up is made.
        item->setState(QVPObject::kRemoved);
    }
}

TEST_F(PowerupWorld, WithoutAnIdleAnimationThereIsNoBodyToTouch) {
    ASSERT_NE(run(), nullptr);
    // The fifth spec field turns the idle animation off, and such a power-up has no body.
    EXPECT_EQ(powerup({"kPowerupCoin", 0.0f, 0.0f, false, false})->body(), nullptr);
    QVPObjectAssetPowerup* shown = powerup({"kPowerupCoin"});
    ASSERT_NE(shown->body(), nullptr);
    // The body that does exist is a sensor, so it reports contacts without pushing the character.
    EXPECT_TRUE(shown->body()->GetFixtureList()->IsSensor());
}

TEST_F(PowerupWorld, EachPowerupMeasuresItsOwnVisibilityRectangle) {
    ASSERT_NE(run(), nullptr);
    QVPObjectAssetPowerup* small = powerup({"kPowerupCoin"}, {100, 100});
    QVPObjectAssetPowerup* large = powerup({"kPowerupMagnet"}, {400, 100});
    // Pictures of those sizes in the idle images.
    for (const auto& [item, size] : {std::pair{small, engine::Size(40, 40)}, std::pair{large, engine::Size(120, 80)}}) {
        engine::Node* picture = engine::Node::create();
        picture->setContentSize(size);
        // The picture goes under the idle node's first child, and the rectangle is measured from
        // it.
        item->idleNode()->nodeForChild(0)->addChild(picture);
    }
    engine::Rect first = small->worldRect();
    engine::Rect second = large->worldRect();
    EXPECT_FLOAT_EQ(first.size.width, 40.0f);
    EXPECT_FLOAT_EQ(second.size.width, 120.0f);
    EXPECT_FLOAT_EQ(second.size.height, 80.0f);
    // The larger rectangle is centred on its power-up's x, 400.
    EXPECT_FLOAT_EQ(second.getMidX(), 400.0f);
}

TEST_F(PowerupWorld, WithoutARunningWorldOnlyTheGlobalRecordIsRewarded) {
    // run() is not called, so the collector and the power-ups stay off any field.
    auto placed = QVModel::makeModel<QVModelObjectAssetCharacter>("Hero");
    QVPObjectAssetCharacter* collector = QVPObjectAssetCharacter::create(placed);
    // Each kind carries 2 coins, so the four collections give the global record 8, and no world
    // record is created.
    for (const char* kind : {"kPowerupCoin", "kPowerupMagnet", "kPowerupGameplay", "kPowerupEndGame"}) {
        QVPObjectAssetPowerup* item = powerup({kind, 0.0f, 2.0f});
        collect(item, collector);
        EXPECT_EQ(item->state(), QVPObject::kRemoved) << kind;
    }
    EXPECT_EQ(scoreRecord("").coins.current, 8);
    EXPECT_EQ(scoreTable().size(), 1u);
    // No kind left a settings save open without a world.
    EXPECT_EQ(QVPGameplaySettings::getInstance()->saveDepth(), 0);
}

TEST_F(PowerupWorld, AWorldTornDownWithEffectsRunningPutsTheSettingsBack) {
    ASSERT_NE(run(), nullptr);
    const engine::Vec2 gravity = QVPGameplaySettings::getInstance()->getGravity();
    QVPObjectAssetPowerup* magnet = powerup({"kPowerupMagnet", 5.0f});
    QVPObjectAssetPowerup* heavy = powerup({"kPowerupGameplay", 5.0f});
    heavy->model()->getAsset()->attributeAs<QVAttributePoint>("Gravity")->setValue(engine::Vec2(0, -99), true);
    collect(magnet, hero);
    collect(heavy, hero);
    ASSERT_TRUE(running->isMagnetActive());
    ASSERT_EQ(QVPGameplaySettings::getInstance()->getGravity(), engine::Vec2(0, -99));
    // The world is torn down with the magnet and gravity (0, -99) still active. Two frames and a
    // pool drain let the scene and its power-ups be destroyed.
    QVPNavigationController::destroyInstance();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frames(2);
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    // Destruction restores the gravity read before collecting and leaves no save open.
    EXPECT_EQ(QVPGameplaySettings::getInstance()->getGravity(), gravity);
    EXPECT_EQ(QVPGameplaySettings::getInstance()->saveDepth(), 0);
}
