/*
 * Tests for the screen-jump object, which sends play to another screen when a live character
 * touches it. The fixture enters a field scene whose node has an output port "Door" wired to a UI
 * node's "Load". Each jump is built from a model also named "Door", with or without pausing the
 * world. A contact queues the jump, and the next update performs it.
 */
#include <gtest/gtest.h>

#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/gameplay/QVModelObjectScreenJump.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPObjectAssetScreenJump.h"
#include "screens/QVPScreen.h"
#include "screens/QVPScreenUiController.h"
#include "screens/World2DTestSupport.h"

namespace {

// A running world "Field" without a HUD whose node's port "Door" leads to the UI screen "Menu".
class ScreenJumpWorld : public World2DTest {
protected:
    void SetUp() override {
        World2DTest::SetUp();
        if (IsSkipped()) return;
        auto node = registered<QVNodeScene>("Field Node");
        node->appendChild(field);
        auto menu = registered<QVNodeUI>("Menu Node");
        menu->appendChild(addScreen("Menu", "Menu"));
        // The output port shares the jump model's name, which is how the jump finds where to go.
        auto* port = new QVAttribute("Door", node.get());
        port->setPortType(QVBaseAttribute::kOutputPort, true);
        port->connect(menu->attribute("Load"), true);
        addSection("First");
        running = enterField(node);
        ASSERT_NE(running, nullptr);
        hero = QVPObjectAssetCharacter::create(placedHero());
        // The hero is added to the field camera only, with no physics.
        running->gameFieldCamera()->addChild(hero);
    }
    void TearDown() override {
        QVPNavigationController::setWorldSceneCreator(nullptr);
        World2DTest::TearDown();
    }

    QVPObjectAssetScreenJump* jump(bool pause) {
        auto model = registered<QVModelObjectScreenJump>("Door");
        model->pauseCurrentWorld()->setValue(pause, true);
        // Null if the factory makes some other type; callers assert before use.
        auto* made = dynamic_cast<QVPObjectAssetScreenJump*>(QVPObjectAsset::create(model));
        if (made) running->gameFieldCamera()->addChild(made);
        return made;
    }

    QVPScreenScene* running = nullptr;
    QVPObjectAssetCharacter* hero = nullptr;
};

}  // namespace

TEST(ScreenJumpKind, OnlyTheCheckpointJumpKeepsTheRun) {
    // Only the checkpoint jump text maps to 0; the empty text and any other text give 1.
    EXPECT_EQ(QVPObjectAssetScreenJump::worldSwitchKind("kStartCheckpointJump"), 0);
    EXPECT_EQ(QVPObjectAssetScreenJump::worldSwitchKind(""), 1);
    EXPECT_EQ(QVPObjectAssetScreenJump::worldSwitchKind("kStartJump"), 1);
}

TEST_F(ScreenJumpWorld, ALiveCharacterFollowsThePortNamedAfterTheJumpAndItIsIdleAgain) {
    // Both pause settings run in the same world. With pause on, the running scene must be paused
    // after the jump.
    for (bool pause : {true, false}) {
        QVPObjectAssetScreenJump* door = jump(pause);
        ASSERT_NE(door, nullptr);
        door->beginContact(hero, nullptr, true);
        EXPECT_EQ(door->pendingState(), QVPObject::kTriggered) << "the jump waits for the next update";
        door->update(0.0f);
        EXPECT_EQ(QVPNavigationController::getInstance()->currentUiKey(), "Menu");
        EXPECT_EQ(running->isPaused(), pause);
        // After the jump the pending state is idle, so the following update returns the door to
        // idle, ready to fire again.
        EXPECT_EQ(door->pendingState(), QVPObject::kIdle);
        door->update(0.0f);
        EXPECT_EQ(door->state(), QVPObject::kIdle);
    }
}

TEST_F(ScreenJumpWorld, DyingOrRemovedCharactersAndOtherObjectsDoNothing) {
    QVPObjectAssetScreenJump* door = jump(false);
    // A null object first, then the hero while dying and while removed; none of them may queue a
    // trigger.
    door->beginContact(nullptr, nullptr, true);
    for (int state : {QVPObject::kDying, QVPObject::kRemoved}) {
        // Qualified so the QVPObjectAsset version runs without virtual dispatch.
        hero->QVPObjectAsset::setState(state);
        door->beginContact(hero, nullptr, true);
    }
    EXPECT_EQ(door->pendingState(), QVPObject::kNoPendingState);
}
