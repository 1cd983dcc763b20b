/*
 * Tests for teleports in a running 2D world. On contact, a teleport records a live character. On
 * its next update it asks the scene to spawn a copy at every other teleport of its group within
 * its search radius, and switches those exits' physics off. The scene holds these requests as
 * pending objects until processSpawnRequests makes them. Tests check which exits were chosen and
 * what happens to the input character and the entry. They also check that the listener the entry
 * puts on the character is removed on every way out.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/gameplay/QVModelObjectTeleport.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPObjectAssetTeleport.h"
#include "screens/QVPScreen.h"
#include "screens/QVPScreenUiController.h"
#include "screens/World2DTestSupport.h"

namespace {

// Brace initialisation fills the fields in order: {at, group, deleteInput, singleUse, exitOnly,
// radius}. The defaults give group 1, radius 600, a teleport usable both ways, and reuse after
// firing.
struct TeleportSpec {
    engine::Vec2 at;
    float group = 1.0f;
    bool deleteInput = false;
    bool singleUse = false;
    bool exitOnly = false;
    float radius = 600.0f;
};

// A running world "Field" with a character "Hero" at (300, 300) on its field;
// teleports are placed by the tests.
class TeleportWorld : public World2DTest {
protected:
    void SetUp() override {
        World2DTest::SetUp();
        if (IsSkipped()) return;
        auto node = registered<QVNodeScene>("Field Node");
        node->appendChild(field);
        addSection("First");
        running = enterField(node);
        ASSERT_NE(running, nullptr);
        heroModel = placedHero();
        heroModel->setPosition({300, 300});
        hero = QVPObjectAssetCharacter::create(heroModel);
        // Tagged with its model id so copies() can find the characters spawned from it.
        hero->setTag(static_cast<int>(heroModel->id()));
        addToField(hero);
        // The listeners present before any teleport, the baseline for counting the one a teleport
        // adds.
        baseListeners = hero->listenerCount();
    }
    void TearDown() override {
        QVPNavigationController::setWorldSceneCreator(nullptr);
        World2DTest::TearDown();
    }

    void addToField(QVPObjectAsset* object) {
        running->gameFieldCamera()->addChild(object);
        object->setWorldLayer(running->gameFieldCamera());
        object->initPhysics(running->getPhysicsWorld(), false);
    }

    QVPObjectAssetTeleport* teleport(const TeleportSpec& spec) {
        auto model = registered<QVModelObjectTeleport>("Portal");
        model->groupId()->setValue(spec.group, true);
        model->deleteInputObject()->setValue(spec.deleteInput, true);
        model->singleUse()->setValue(spec.singleUse, true);
        model->attributeAs<QVAttributeBool>("Exit Only")->setValue(spec.exitOnly, true);
        model->searchRadius()->setValue(spec.radius, true);
        model->setPosition(spec.at);
        auto* made = dynamic_cast<QVPObjectAssetTeleport*>(QVPObjectAsset::create(model));
        if (!made) return nullptr;
        // The position is set on the object as well as on its model.
        made->setPosition(spec.at);
        addToField(made);
        return made;
    }

    // The characters on the field carrying the hero's tag other than the hero.
    std::vector<QVPObjectAsset*> copies() const {
        std::vector<QVPObjectAsset*> found;
        for (engine::Node* child : running->gameFieldCamera()->getChildren()) {
            auto* object = dynamic_cast<QVPObjectAssetCharacter*>(child);
            // Only characters with the hero's tag count as copies, and the hero itself is
            // excluded.
            if (object && object != hero && object->getTag() == hero->getTag()) found.push_back(object);
        }
        return found;
    }

    QVPScreenScene* running = nullptr;
    std::shared_ptr<QVModelObjectAssetCharacter> heroModel;
    QVPObjectAssetCharacter* hero = nullptr;
    size_t baseListeners = 0;
};

}  // namespace

TEST_F(TeleportWorld, ACharacterLeavesTheExitWithItsVelocityAndDamping) {
    // The entry deletes its input. The exit, 400 to the right, is inside the default radius of
    // 600.
    QVPObjectAssetTeleport* entry = teleport({{300, 300}, 1, true});
    QVPObjectAssetTeleport* exit = teleport({{700, 300}});
    ASSERT_TRUE(entry && exit && entry->body() && hero->body());
    EXPECT_EQ(entry->typeFlags(), QVPObject::kTeleport);
    EXPECT_TRUE(entry->body()->GetFixtureList()->IsSensor());
    hero->body()->SetLinearVelocity(b2Vec2(3.0f, 0.0f));
    hero->body()->SetLinearDamping(0.3f);

    entry->beginContact(hero, nullptr, true);
    EXPECT_EQ(entry->character(), hero);
    EXPECT_EQ(entry->pendingState(), QVPObject::kTriggered);
    // One update makes one request, turns the exit's physics off, removes the hero and returns the
    // entry to idle.
    entry->update(0.0f);
    EXPECT_EQ(running->pendingObjects().size(), 1u);
    EXPECT_FALSE(exit->isPhysicsActive()) << "the exit ignores the arriving copy";
    EXPECT_EQ(hero->state(), QVPObject::kRemoved) << "the input object is deleted";
    EXPECT_EQ(entry->state(), QVPObject::kIdle);
    EXPECT_EQ(entry->character(), nullptr);

    // The copy appears at the exit, awake, carrying the hero's velocity (3, 0) and damping 0.3.
    running->processSpawnRequests();
    const std::vector<QVPObjectAsset*> made = copies();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_NE(made[0]->body(), nullptr);
    EXPECT_EQ(made[0]->getPosition(), engine::Vec2(700, 300));
    EXPECT_FLOAT_EQ(made[0]->body()->GetLinearVelocity().x, 3.0f);
    EXPECT_FLOAT_EQ(made[0]->body()->GetLinearVelocity().y, 0.0f);
    EXPECT_FLOAT_EQ(made[0]->body()->GetLinearDamping(), 0.3f);
    EXPECT_TRUE(made[0]->body()->IsAwake());
}

TEST_F(TeleportWorld, ContactsThatStartNothing) {
    struct Case {
        const char* name;
        bool exitOnly = false;
        int teleportState = QVPObject::kIdle;
        bool physics = true;
        int otherFlags = QVPObject::kCharacter;
        int otherState = QVPObject::kIdle;
        bool characterPart = false;
    };
    // Each case changes one thing from an accepted contact. On the entry side: exit-only, already
    // triggered, dying, or physics off. On the other object: not a character, a spawned copy,
    // dying, removed, or marked as a character part.
    const Case cases[] = {
        {"exit only", true},
        {"already triggered", false, QVPObject::kTriggered},
        {"dying teleport", false, QVPObject::kDying},
        {"physics off", false, QVPObject::kIdle, false},
        {"not a character", false, QVPObject::kIdle, true, QVPObject::kUnit},
        {"a spawned copy", false, QVPObject::kIdle, true, QVPObject::kCharacter | QVPObject::kSpawnedCopy},
        {"dying character", false, QVPObject::kIdle, true, QVPObject::kCharacter, QVPObject::kDying},
        {"removed character", false, QVPObject::kIdle, true, QVPObject::kCharacter, QVPObject::kRemoved},
        {"the character's gun", false, QVPObject::kIdle, true, QVPObject::kCharacter, QVPObject::kIdle, true},
    };
    for (const Case& c : cases) {
        TeleportSpec spec{{300, 300}};
        spec.exitOnly = c.exitOnly;
        QVPObjectAssetTeleport* entry = teleport(spec);
        ASSERT_NE(entry, nullptr);
        entry->QVPObjectAsset::setState(c.teleportState);
        entry->setPhysicsActive(c.physics);
        auto other = registered<QVModelObjectAssetCharacter>("Other");
        // Shares the hero's asset, so only the case's flags, state and part marking differ.
        other->setAsset(heroModel->getAsset());
        QVPObjectAssetCharacter* object = QVPObjectAssetCharacter::create(other);
        object->setTypeFlags(c.otherFlags);
        object->QVPObjectAsset::setState(c.otherState);
        object->setCharacterPart(c.characterPart);
        entry->beginContact(object, nullptr, true);
        EXPECT_EQ(entry->character(), nullptr) << c.name;
        EXPECT_EQ(entry->pendingState(), QVPObject::kNoPendingState) << c.name;
        // The entry is destroyed so the next case's entry is the only one there.
        entry->removeFromParentAndCleanup(true);
    }
}

TEST_F(TeleportWorld, RequestsGoToTheOtherMembersOfTheGroupWithinTheRadius) {
    // Group 2, radius 500, at (300, 300). (700, 300) is 400 away and chosen; (300, 800) is exactly
    // 500 away and not chosen; (900, 300) is 600 away. Exit-only (300, 100) is 200 away and
    // chosen; group 3 at 50 is ignored. That makes two requests.
    QVPObjectAssetTeleport* entry = teleport({{300, 300}, 2.0f, false, false, false, 500.0f});
    QVPObjectAssetTeleport* near = teleport({{700, 300}, 2.0f});
    QVPObjectAssetTeleport* atRadius = teleport({{300, 800}, 2.0f});
    QVPObjectAssetTeleport* far = teleport({{900, 300}, 2.0f});
    QVPObjectAssetTeleport* exitOnly = teleport({{300, 100}, 2.0f, false, false, true});
    QVPObjectAssetTeleport* otherGroup = teleport({{350, 300}, 3.0f});
    entry->beginContact(hero, nullptr, true);
    entry->update(0.0f);
    EXPECT_EQ(running->pendingObjects().size(), 2u);
    EXPECT_FALSE(near->isPhysicsActive());
    EXPECT_FALSE(exitOnly->isPhysicsActive()) << "an exit-only teleport is a valid exit";
    for (QVPObjectAssetTeleport* untouched : {atRadius, far, otherGroup, entry})
        EXPECT_TRUE(untouched->isPhysicsActive());
    EXPECT_EQ(hero->state(), QVPObject::kIdle) << "the input object stays";
}

TEST_F(TeleportWorld, ATeleportFilesOncePerContactAndIsReadyAgain) {
    QVPObjectAssetTeleport* entry = teleport({{300, 300}});
    teleport({{700, 300}});
    entry->beginContact(hero, nullptr, true);
    // The contact adds one listener to the hero, held while the entry records it.
    EXPECT_EQ(hero->listenerCount(), baseListeners + 1);
    // Updates after the first add no request, because the entry has already let the character go.
    for (int frame = 0; frame < 3; ++frame) entry->update(0.0f);
    EXPECT_EQ(running->pendingObjects().size(), 1u) << "one copy, not one a frame";
    EXPECT_EQ(entry->character(), nullptr);
    EXPECT_EQ(entry->state(), QVPObject::kIdle);
    EXPECT_EQ(hero->listenerCount(), baseListeners);
}

TEST_F(TeleportWorld, WithoutAnExitInRangeItKeepsLookingUntilOneComes) {
    // Radius 200 with the exit 400 away means no request, and the entry stays triggered, holding
    // the hero.
    QVPObjectAssetTeleport* entry = teleport({{300, 300}, 1.0f, false, false, false, 200.0f});
    QVPObjectAssetTeleport* exit = teleport({{700, 300}});
    entry->beginContact(hero, nullptr, true);
    entry->update(0.0f);
    entry->update(0.0f);
    EXPECT_TRUE(running->pendingObjects().empty());
    EXPECT_EQ(entry->state(), QVPObject::kTriggered);
    EXPECT_EQ(entry->character(), hero);
    // Moved to 150 away, the exit is found on the next update.
    exit->setPosition(450, 300);
    entry->update(0.0f);
    EXPECT_EQ(running->pendingObjects().size(), 1u);
}

TEST_F(TeleportWorld, ASingleUseTeleportIsRemovedAfterItsFirstRequest) {
    QVPObjectAssetTeleport* entry = teleport({{300, 300}, 1.0f, false, true});
    teleport({{700, 300}});
    entry->beginContact(hero, nullptr, true);
    entry->update(0.0f);
    EXPECT_EQ(running->pendingObjects().size(), 1u);
    // After its one request a single-use entry removes itself and releases the hero's listener.
    // deleteInput is off, so the hero stays.
    EXPECT_EQ(entry->state(), QVPObject::kRemoved);
    EXPECT_EQ(entry->character(), nullptr);
    EXPECT_EQ(hero->listenerCount(), baseListeners);
    EXPECT_EQ(hero->state(), QVPObject::kIdle);
}

TEST_F(TeleportWorld, TheCharactersRemovalMakesTheTeleportReady) {
    // Radius 10 finds no exit, so the entry stays triggered, holding the hero.
    QVPObjectAssetTeleport* entry = teleport({{300, 300}, 1.0f, false, false, false, 10.0f});
    entry->beginContact(hero, nullptr, true);
    entry->update(0.0f);
    // Physics is switched off to show that the hero's removal switches it back on.
    entry->setPhysicsActive(false);
    hero->QVPObjectAsset::setState(QVPObject::kRemoved);
    EXPECT_EQ(entry->character(), nullptr);
    EXPECT_EQ(entry->state(), QVPObject::kIdle);
    EXPECT_TRUE(entry->isPhysicsActive());
}

TEST_F(TeleportWorld, AGoneTeleportLeavesNoListenerOnTheCharacter) {
    for (bool destroy : {false, true}) {
        // Both ways out, removal by state or destruction followed by a pool drain, must take the
        // listener off the hero.
        QVPObjectAssetTeleport* entry = teleport({{300, 300}, 1.0f, false, false, false, 10.0f});
        entry->beginContact(hero, nullptr, true);
        EXPECT_EQ(hero->listenerCount(), baseListeners + 1);
        if (destroy)
            entry->removeFromParentAndCleanup(true);
        else
            entry->setState(QVPObject::kRemoved);
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        EXPECT_EQ(hero->listenerCount(), baseListeners) << destroy;
    }
}
