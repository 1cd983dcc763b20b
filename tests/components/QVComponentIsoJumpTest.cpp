/*
 * Tests QVComponentIsoJump, which shows a jump by lifting its jump animation, and the nodes
 * attached to the asset, while the asset's physics is paused, then lands them back at zero. Each
 * jump model listens to the control "Hop" through its "Event" attribute. The tests press that
 * control, run frames, and read the height, the jump count, the velocity and the state animations
 * under key 2. Other tests cover a Move on the same asset that waits for the landing, and the
 * static synchronizedFrame mapping from vertical velocity to an animation frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "AssetComponentTestSupport.h"
#include "components/QVComponentIsoJump.h"
#include "components/QVComponentMove.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/movement/QVModelComponentIsoJump.h"
#include "model/components/movement/QVModelComponentMove.h"
#include "model/references/QVAttributeAnimation.h"
#include "objects/QVPAnimationObject.h"

namespace {

class QVComponentIsoJumpTest : public AssetComponentTest {
protected:
    // A jump with the model's defaults on the control "Hop".
    static std::shared_ptr<QVModelComponentIsoJump> jump(bool animation = true) {
        auto model = QVModel::makeModel<QVModelComponentIsoJump>("Jump");
        model->attributeAs<QVAttributeStringList>("Event")->setValue("kButton-Hop-0", true);
        if (animation) model->attributeAs<QVAttributeAnimation>("Animation")->setModel(animationWithImage());
        return model;
    }
    // The overloads choose the attribute type by the value's type, so float settings such as "Jump
    // Count" take literals like 2.0f; a double literal would be ambiguous between bool and float.
    static void set(QVModel& model, const std::string& name, bool value) {
        model.attributeAs<QVAttributeBool>(name)->setValue(value, true);
    }
    static void set(QVModel& model, const std::string& name, float value) {
        model.attributeAs<QVAttributeFloat>(name)->setValue(value, true);
    }
    // Frames until the jump lands (at most the limit); the number run.
    int framesUntilLanding(QVPObjectAsset* asset, QVComponentIsoJump* jump, int limit = 200) {
        int count = 0;
        while (jump->isJumping() && count < limit) {
            frames(asset);
            ++count;
        }
        return count;
    }
};

}  // namespace

// 6 frames at 50 points a second give a height of 5, so 6 frames last about 0.1 s. The arc peaks
// near 25 and lands at about frame 46. On landing, the positions return to zero, the key 2 entry
// leaves and physics resumes. The component still counts as enabled for one more frame, then
// disables and hides its animation.
TEST_F(QVComponentIsoJumpTest, TheDefaultArcRisesSlowsAndLandsAtTheDurationWithItsAttachedNodes) {
    TestAsset* asset = assetWith({jump()});
    auto* component = componentOf<QVComponentIsoJump>(asset);
    QVPAnimationObject* attached = QVPAnimationObject::create(animationWithImage(), nullptr, false);
    asset->attachNode(attached);
    press(control("Hop"));
    frames(asset, 6);
    QVPAnimationObject* shown = component->jumpAnimation();
    EXPECT_TRUE(component->isJumping());
    EXPECT_TRUE(component->isEnabled());
    EXPECT_FALSE(asset->isPhysicsActive());
    EXPECT_NEAR(shown->getPositionY(), 5.0f, 1e-3f) << "50 points a second while rising";
    EXPECT_FLOAT_EQ(attached->getPositionY(), shown->getPositionY());
    float top = 0.0f;
    int count = 6;
    while (component->isJumping() && count < 100) {
        top = std::max(top, shown->getPositionY());
        frames(asset);
        ++count;
    }
    EXPECT_NEAR(top, 25.0f, 2.0f);
    EXPECT_NEAR(count, 46, 1) << "about 0.75 s";
    EXPECT_EQ(shown->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(attached->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(asset->stateAnimations().count(2), 0u);
    EXPECT_TRUE(asset->isPhysicsActive());
    EXPECT_EQ(asset->state(), QVPObject::kIdle);
    frames(asset);
    EXPECT_FALSE(component->isEnabled());
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(QVComponentIsoJumpTest, ALongerDurationLandsWhenTheHeightReachesZero) {
    auto model = jump();
    set(*model, "Jump Duration", 5.0f);
    TestAsset* asset = assetWith({model});
    auto* component = componentOf<QVComponentIsoJump>(asset);
    press(control("Hop"));
    // The frame of the press is counted here, which is why one is added to the frames until the
    // landing.
    frames(asset);
    // Up about 14 points while rising, then y = 14 + 50 t - 50 t^2 reaches 0 about 1.23 s later.
    EXPECT_NEAR(1 + framesUntilLanding(asset, component), 90, 3);
}

// Jump Count 2: a second press in mid-air sets the vertical velocity back to 50 but keeps the
// height reached, and adds a second key 2 entry. A third press is refused at the count. On
// landing, both entries leave and the count returns to 0.
TEST_F(QVComponentIsoJumpTest, ASecondJumpInTheAirRestartsTheVelocityAndAThirdIsRefused) {
    auto model = jump();
    set(*model, "Jump Count", 2.0f);
    TestAsset* asset = assetWith({model});
    auto* component = componentOf<QVComponentIsoJump>(asset);
    engine::Node* hop = control("Hop");
    press(hop);
    frames(asset, 30);
    const float height = component->jumpAnimation()->getPositionY();
    press(hop);
    frames(asset);
    EXPECT_EQ(component->jumps(), 2);
    EXPECT_EQ(asset->stateAnimations().count(2), 2u);
    EXPECT_FLOAT_EQ(component->velocity().y, 50.0f);
    EXPECT_GT(component->jumpAnimation()->getPositionY(), height) << "the height is kept";
    press(hop);
    frames(asset);
    EXPECT_EQ(component->jumps(), 2);
    framesUntilLanding(asset, component);
    EXPECT_EQ(asset->stateAnimations().count(2), 0u);
    EXPECT_EQ(component->jumps(), 0);
}

// While the control is held, a new jump starts on the first update after a landing. Once it is
// released, the running jump ends and none follows in the next 5 frames.
TEST_F(QVComponentIsoJumpTest, AContinuousJumpBouncesWhileHeld) {
    auto model = jump();
    set(*model, "Continuous Jump", true);
    TestAsset* asset = assetWith({model});
    auto* component = componentOf<QVComponentIsoJump>(asset);
    engine::Node* hop = control("Hop");
    press(hop);
    frames(asset);
    framesUntilLanding(asset, component);
    frames(asset);
    EXPECT_TRUE(component->isJumping()) << "again on the first update after the landing";
    release(hop);
    framesUntilLanding(asset, component);
    frames(asset, 5);
    EXPECT_FALSE(component->isJumping());
}

TEST_F(QVComponentIsoJumpTest, JumpsThatCannotStart) {
    struct Case {
        const char* name;
        bool animation;
        bool activateOnRelease;
        bool dying;
        int action;
        bool jumps;
    };
    // Each case builds a fresh asset. A missing jump animation blocks the jump, Activate On
    // Release ignores the press and jumps on the release, and a dying owner never starts one.
    const Case cases[] = {
        {"a press", true, false, false, 11, true},
        {"no jump animation", false, false, false, 11, false},
        {"a press with activate on release", true, true, false, 11, false},
        {"a release with activate on release", true, true, false, 12, true},
        {"a dying owner", true, false, true, 11, false},
    };
    for (const Case& c : cases) {
        auto model = jump(c.animation);
        set(*model, "Activate On Release", c.activateOnRelease);
        TestAsset* asset = assetWith({model});
        if (c.dying) asset->setState(QVPObject::kDying);
        raise(c.action, control("Hop"));
        asset->update(kFrame);
        EXPECT_EQ(componentOf<QVComponentIsoJump>(asset)->isJumping(), c.jumps) << c.name;
        asset->leavePhysicsWorld();
    }
}

// Dying in mid-air folds the shown height into the asset: the node rises by the height and the
// body by 0.05 times it. For example, a height of 10 moves the body by 0.5. The jump count is left
// at 1.
TEST_F(QVComponentIsoJumpTest, DyingInMidAirLeavesTheAssetWhereItWasSeen) {
    TestAsset* asset = assetWith({jump()});
    auto* component = componentOf<QVComponentIsoJump>(asset);
    press(control("Hop"));
    frames(asset, 20);
    const float height = component->jumpAnimation()->getPositionY();
    const float bodyY = asset->body()->GetPosition().y;
    const float nodeY = asset->getPositionY();
    ASSERT_GT(height, 0.0f);
    asset->setState(QVPObject::kDying);
    EXPECT_FALSE(component->isJumping());
    EXPECT_NEAR(asset->body()->GetPosition().y, bodyY + height * 0.05f, 1e-4f);
    EXPECT_NEAR(asset->getPositionY(), nodeY + height, 1e-4f);
    EXPECT_EQ(component->jumpAnimation()->getPosition(), engine::Vec2::ZERO);
    EXPECT_FALSE(component->jumpAnimation()->isVisible());
    EXPECT_EQ(asset->stateAnimations().count(2), 0u);
    EXPECT_EQ(component->jumps(), 1);
}

// Components are indexed in the order their models are passed, so index 0 is the jump and index 1
// the move. The move, pressed on its own control "Dash" during the jump, keeps its start request
// until one update after the landing.
TEST_F(QVComponentIsoJumpTest, AMoveOfTheSameAssetWaitsForTheLanding) {
    auto move = QVModel::makeModel<QVModelComponentMove>("Move");
    move->attributeAs<QVAttributeStringList>("Event")->setValue("kButton-Dash-0", true);
    TestAsset* asset = assetWith({jump(), move});
    auto* jumping = componentOf<QVComponentIsoJump>(asset, 0);
    auto* moving = componentOf<QVComponentMove>(asset, 1);
    press(control("Hop"));
    frames(asset);
    press(control("Dash"));
    frames(asset, 10);
    EXPECT_FALSE(moving->isEnabled());
    EXPECT_TRUE(moving->isStartRequested());
    framesUntilLanding(asset, jumping);
    EXPECT_FALSE(moving->isEnabled()) << "the jump counts as running until the next update";
    frames(asset);
    EXPECT_TRUE(moving->isEnabled());
}

TEST_F(QVComponentIsoJumpTest, TheSynchronisedFrameFollowsTheVerticalVelocity) {
    struct Case {
        float velocity;
        float jumpVelocity;
        std::optional<unsigned> frame;
    };
    // With 30 frames, the expected values map +jumpVelocity to frame 0 and −jumpVelocity to frame
    // 30, truncated in between. For example, 25 of 50 gives 7.5, then 7. Velocities outside the
    // range clamp to the ends, and a zero or negative jump velocity gives no frame.
    const Case cases[] = {
        {50, 50, 0u},   {0, 50, 15u},  {-50, 50, 30u},          {100, 50, 0u},
        {-80, 50, 30u}, {25, 50, 7u},  {10, 0, std::nullopt},   {10, -5, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVComponentIsoJump::synchronizedFrame(c.velocity, c.jumpVelocity, 30), c.frame)
            << c.velocity << " of " << c.jumpVelocity;
}
