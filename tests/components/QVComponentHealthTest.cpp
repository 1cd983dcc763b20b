/*
 * Tests QVComponentHealth on assets built by AssetComponentTest: starting points, damage and
 * invulnerability windows, the damage feedback kept as a state animation under key 0, and the
 * death delay that turns the asset to kDying. The fixture replaces the component's clock with one
 * that reads `elapsed`. Invulnerability is therefore tested by setting the time directly, while
 * asset updates drive the animations and the death delay.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "AssetComponentTestSupport.h"
#include "components/QVComponentHealth.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelComponentHealth.h"
#include "objects/QVPAnimationObject.h"

namespace {

using namespace std::chrono_literals;

class QVComponentHealthTest : public AssetComponentTest {
protected:
    void SetUp() override {
        AssetComponentTest::SetUp();
        // The lambda captures this, so TearDown must clear the clock before the fixture is
        // destroyed; time starts at the clock's epoch plus `elapsed`, which is zero.
        QVComponentHealth::setClock([this] { return std::chrono::steady_clock::time_point{} + elapsed; });
    }
    void TearDown() override {
        QVComponentHealth::setClock(nullptr);
        AssetComponentTest::TearDown();
    }

    // Passing animation as false leaves "Taking Damage Anim." unset, for tests that only look at
    // death.
    static std::shared_ptr<QVModelComponentHealth> healthModel(float health, float deathDelay = 1.0f,
                                                               bool animation = true) {
        auto model = QVModel::makeModel<QVModelComponentHealth>("Health");
        model->attributeAs<QVAttributeFloat>("Health")->setValue(health, true);
        model->attributeAs<QVAttributeFloat>("Death Delay")->setValue(deathDelay, true);
        if (animation) model->attributeAs<QVAttributeAnimation>("Taking Damage Anim.")->setModel(animationWithImage(0.1f));
        return model;
    }
    // Counts the state animations under key 0, which these tests read as the damage feedback: 1
    // while it plays, 0 otherwise.
    static int damageEntries(const QVPObjectAsset& asset) {
        return static_cast<int>(asset.stateAnimations().count(0));
    }

    std::chrono::steady_clock::duration elapsed{};
};

}  // namespace

TEST_F(QVComponentHealthTest, StartingHealthIsTruncatedAndAtLeastOne) {
    struct Case {
        float health;
        int points;
    };
    // 2.9 truncates to 2; zero, negative and NaN all rise to the floor of 1; 1e12 is beyond int
    // and clamps to its maximum.
    const Case cases[] = {
        {3.0f, 3},
        {2.9f, 2},
        {0.0f, 1},
        {-4.0f, 1},
        {std::nanf(""), 1},
        {1e12f, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        TestAsset* asset = assetWith({healthModel(c.health)});
        EXPECT_EQ(componentOf<QVComponentHealth>(asset)->health(), c.points) << c.health;
        // Each case builds its own asset and takes it out of the physics world before the next one
        // is built.
        asset->leavePhysicsWorld();
    }
}

// Health 3 with 1 point per hit and a 0.5 s window; `elapsed` advances 1 s between hits, so every
// hit counts. Hits 1 and 2 leave 2 and 1 points and play the feedback. Hit 3 leaves 0 and starts
// dying with no feedback. After it, kFrame + 0.2 + 0.5 s is still under the 1 s delay, so the
// asset stays idle; the next 0.5 s passes the delay and it becomes kDying.
TEST_F(QVComponentHealthTest, ThreeSpacedHitsPlayFeedbackTwiceThenTheDeathDelayMarksTheAsset) {
    TestAsset* asset = assetWith({healthModel(3.0f, 1.0f)});
    auto* health = componentOf<QVComponentHealth>(asset);
    for (int hit = 1; hit <= 3; ++hit) {
        EXPECT_TRUE(health->takeDamage(1, 0.5f));
        EXPECT_EQ(health->health(), 3 - hit);
        EXPECT_EQ(health->isDamageTaken(), hit < 3) << "hit " << hit;
        asset->update(kFrame);
        EXPECT_EQ(damageEntries(*asset), hit < 3 ? 1 : 0) << "hit " << hit;
        elapsed += 1s;
        asset->update(0.2f);  // the damage animation (0.1 s) finishes
    }
    EXPECT_TRUE(health->isDying());
    asset->update(0.5f);
    EXPECT_EQ(asset->state(), QVPObject::kIdle);
    asset->update(0.5f);
    EXPECT_FALSE(health->isDying());
    EXPECT_EQ(asset->state(), QVPObject::kDying) << "marked, and so dying at the end of the same update";
    EXPECT_FALSE(health->takeDamage(1, 0.0f)) << "no hits count once dead";
}

// Trace: the hit at 0 opens a 0.5 s window, so at 499 ms even a 5-point hit is refused, and at 500
// ms a hit counts again. The 0.0019 s window becomes 1 ms, so 500.999 ms is refused and 501 ms
// counts. That leaves 10 − 3 = 7 points.
TEST_F(QVComponentHealthTest, HitsWithinTheInvulnerabilityChangeNothing) {
    TestAsset* asset = assetWith({healthModel(10.0f)});
    auto* health = componentOf<QVComponentHealth>(asset);
    EXPECT_TRUE(health->takeDamage(1, 0.5f));
    elapsed = 499ms;
    EXPECT_FALSE(health->takeDamage(5, 0.5f));
    EXPECT_EQ(health->health(), 9);
    elapsed = 500ms;
    EXPECT_TRUE(health->takeDamage(1, 0.0019f));  // cut to 1 ms
    elapsed = 500ms + 999us;
    EXPECT_FALSE(health->takeDamage(1, 0.0f));
    elapsed = 501ms;
    EXPECT_TRUE(health->takeDamage(1, 0.0f));
    EXPECT_EQ(health->health(), 7);
}

TEST_F(QVComponentHealthTest, DamageIsClampedAndTheFatalHitPlaysNoFeedback) {
    struct Case {
        int amount;
        int left;
        bool feedback;
    };
    // 5 and 3 clamp to 0 and kill with no feedback; 0 is a counted hit that plays the feedback and
    // leaves 3 points; −2 raises health to 5, above the starting 3.
    const Case cases[] = {{5, 0, false}, {3, 0, false}, {1, 2, true}, {0, 3, true}, {-2, 5, true}};
    for (const Case& c : cases) {
        TestAsset* asset = assetWith({healthModel(3.0f)});
        auto* health = componentOf<QVComponentHealth>(asset);
        EXPECT_TRUE(health->takeDamage(c.amount, 0.0f));
        EXPECT_EQ(health->health(), c.left) << c.amount;
        EXPECT_EQ(health->isDying(), c.left == 0) << c.amount;
        asset->update(kFrame);
        EXPECT_EQ(damageEntries(*asset), c.feedback ? 1 : 0) << c.amount;
        asset->leavePhysicsWorld();
    }
}

// With a zero window both hits count, yet the feedback is added only once, and the next update
// does not add it again.
TEST_F(QVComponentHealthTest, TwoCountedHitsInOneFramePlayTheFeedbackOnce) {
    TestAsset* asset = assetWith({healthModel(5.0f)});
    auto* health = componentOf<QVComponentHealth>(asset);
    EXPECT_TRUE(health->takeDamage(1, 0.0f));
    EXPECT_TRUE(health->takeDamage(1, 0.0f));
    asset->update(kFrame);
    EXPECT_EQ(damageEntries(*asset), 1);
    ASSERT_NE(asset->currentStateAnimation(), nullptr);
    EXPECT_EQ(asset->currentStateAnimation()->node, health->damageAnimation());
    EXPECT_TRUE(health->damageAnimation()->isVisible());
    asset->update(kFrame);
    EXPECT_EQ(damageEntries(*asset), 1);
}

// The feedback leaves in two ways: it finishes within the 0.2 s update, longer than its 0.1 s, or
// setState(kDying) removes it at once without an update.
TEST_F(QVComponentHealthTest, TheDamageAnimationLeavesWhenItFinishesOrTheOwnerDies) {
    TestAsset* asset = assetWith({healthModel(5.0f)});
    auto* health = componentOf<QVComponentHealth>(asset);
    health->takeDamage(1, 0.0f);
    asset->update(kFrame);
    asset->update(0.2f);
    EXPECT_EQ(damageEntries(*asset), 0);
    EXPECT_FALSE(health->damageAnimation()->isVisible());
    health->takeDamage(1, 0.0f);
    asset->update(kFrame);
    asset->setState(QVPObject::kDying);
    EXPECT_EQ(damageEntries(*asset), 0);
    EXPECT_FALSE(health->damageAnimation()->isVisible());
}

// With a zero delay, a single update after the fatal hit is enough to turn the asset to kDying.
TEST_F(QVComponentHealthTest, NoDeathDelayMarksTheAssetAtTheNextUpdate) {
    TestAsset* asset = assetWith({healthModel(1.0f, 0.0f, false)});
    EXPECT_TRUE(componentOf<QVComponentHealth>(asset)->takeDamage(1, 0.0f));
    asset->update(kFrame);
    EXPECT_EQ(asset->state(), QVPObject::kDying);
}
