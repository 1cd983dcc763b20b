/*
 * Tests for the character object: jumping, leaning, steering, ground rays, stick input, direct
 * movement by a mouse joint, dying, which animation node shows, contact friction, protected kills
 * and teleporting with jointed bodies. CharacterTest builds one shared character asset with a 40
 * by 40 shape in SetUp and writes the gameplay settings singleton. Helpers attach animations and a
 * settings component to that asset, and these must run before makeCharacter places and creates a
 * character from it. Physics cases build a local b2World per case and call leavePhysicsWorld on
 * their objects before that world goes out of scope. FrictionProbe forwards each contact's
 * PreSolve to the character so the friction it sets can be recorded.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/components/movement/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPObjectAssetUnit.h"
#include "screens/QVPInputController.h"
#include "support/LogCapture.h"

namespace {

using Bits = QVPObjectAssetCharacter::ControlBit;

// A unit whose type the test chooses.
class KindedUnit : public QVPObjectAssetUnit {
public:
    // Sets the unit type before physics so the ground-ray cases can vary it, and uses collision
    // kind 1, the kind the case table treats as a solid.
    static KindedUnit* create(const std::shared_ptr<QVModelObject>& model, int type) {
        auto* unit = new KindedUnit(model);
        unit->setUnitType(type);
        unit->setCollisionKind(1);
        unit->autorelease();
        return unit;
    }
    // A plain body: a unit's own needs an idle animation.
    void initPhysics(b2World* world, bool skipInert) override { QVPObjectAsset::initPhysics(world, skipInert); }

private:
    // Private so units come only from create, which also autoreleases them.
    explicit KindedUnit(const std::shared_ptr<QVModelObject>& model) : QVPObjectAssetUnit(model) {}
};

// Records the friction the character leaves on each touching pair.
class FrictionProbe : public b2ContactListener {
public:
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override {
        // Each fixture's user data holds its QVPObject pointer.
        auto* a = reinterpret_cast<QVPObject*>(contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<QVPObject*>(contact->GetFixtureB()->GetUserData().pointer);
        auto* character = dynamic_cast<QVPObjectAssetCharacter*>(a);
        QVPObject* other = b;
        // The character may be either fixture, so the pair is swapped to keep other as the
        // non-character side. Contacts with no character are left alone.
        if (!character) character = dynamic_cast<QVPObjectAssetCharacter*>(b), other = a;
        if (!character) return;
        character->preSolve(other, contact, oldManifold);
        // Recorded after preSolve, so both values are what the character left on the contact.
        frictions.push_back(contact->GetFriction());
        enabled.push_back(contact->IsEnabled());
    }
    // One entry per PreSolve that involved a character, parallel to enabled. Cases read only the
    // first.
    std::vector<float> frictions;
    std::vector<bool> enabled;
};

class CharacterTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Gameplay settings are one shared instance, so every test sets the values it relies on.
        // The up force of (0, 5) is the default jump force.
        settings().setGameSpeed(0.0f);
        settings().setUpForce({0.0f, 5.0f});
        asset = QVModel::makeModel<QVModelAssetCharacter>("Hero");
        // A body 40 points high at (100, 100) spans y 80 to 120. A 40-point box at (100, 60)
        // therefore meets it exactly at y 80.
        asset->ensureCollisionShape({40, 40}, engine::Vec2::ZERO);
    }
    void TearDown() override {
        // Dying tests register characters with the input controller, so its instance is destroyed
        // after each test.
        QVPInputController::destroyInstance();
        ObjectTest::TearDown();
    }

    static QVPGameplaySettings& settings() { return *QVPGameplaySettings::getInstance(); }

    // An animation of one image, or an empty one.
    std::shared_ptr<QVModelAnimation> animation(const std::string& name, bool withChild = true) {
        auto model = QVModel::makeModel<QVModelAnimation>(name);
        model->setDuration(1.0f);
        if (withChild) model->appendChild(QVModel::makeModel<QVModelObjectImage>(name + " Image"));
        return model;
    }
    void setAnimation(const char* attribute, std::shared_ptr<QVModelAnimation> model) {
        asset->attributeAs<QVAttributeAnimation>(attribute)->setModel(std::move(model));
    }
    // Sets all five animation attributes the node-visibility tests read.
    void giveAllAnimations() {
        for (const char* name : {"Default Animation", "Shooting Animation", "Jump Animation", "Move Animation",
                                 "Defeated Animation"})
            setAnimation(name, animation(name));
    }
    // The character reads this component when it is made, so its attributes must be set before
    // makeCharacter. Max Speed lands in the global move speed.
    std::shared_ptr<QVModelComponentCharacterGameplaySettings> addSettings() {
        auto component = QVModel::makeModel<QVModelComponentCharacterGameplaySettings>("Settings");
        asset->appendChild(component);
        return component;
    }

    // A character at the point with a body in the stage (none without a stage).
    QVPObjectAssetCharacter* makeCharacter(const engine::Vec2& at, b2World* stage) {
        // A fresh placed model per call, all sharing the fixture's asset, so asset changes reach
        // every character made afterwards.
        auto placed = QVModel::makeModel<QVModelObjectAssetCharacter>("Hero");
        placed->setAsset(asset);
        placed->setPosition(at);
        QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(placed);
        // Without a stage there is no body. The jump and state cases use that because they need no
        // physics.
        if (stage) character->initPhysics(stage, false);
        return character;
    }
    // In the fixture world, (100, 100) points is (5, 5) metres, since the tests use 20 points per
    // metre.
    QVPObjectAssetCharacter* makeCharacter() { return makeCharacter({100, 100}, &world); }

    // A static box of 40 points whose collision the caller chooses.
    TestAsset* box(const engine::Vec2& at, b2World& stage, int collisionKind = 1, int destroyType = 0) {
        // Destroy type 0 and collision kind 1 make an ordinary solid. The ground-ray cases vary
        // both.
        TestAsset* made = TestAsset::create(placedAsset(at));
        made->setCollisionKind(collisionKind);
        made->setDestroyType(destroyType);
        made->initPhysics(&stage, false);
        return made;
    }

    // Set up in SetUp and shared by every character a test creates.
    std::shared_ptr<QVModelAssetCharacter> asset;
};

}  // namespace

TEST_F(CharacterTest, StartsAwakeAsACharacterWithItsSettingsAndOnlyTheDefaultNodeShown) {
    giveAllAnimations();
    setAnimation("Jump Animation", animation("Jump", false));
    // Max Speed (7, 3) is expected to reach the global settings' move speed once the character
    // exists.
    addSettings()->attributeAs<QVAttributePoint>("Max Speed")->setValue(engine::Vec2(7, 3), true);
    QVPObjectAssetCharacter* hero = makeCharacter();
    EXPECT_FLOAT_EQ(hero->leanFactor(), 1.0f);
    EXPECT_TRUE(hero->isAwake());
    EXPECT_EQ(hero->collisionKind(), 1);
    EXPECT_EQ(hero->destroyType(), QVPObjectAsset::kDestroyEnemyCollision);
    EXPECT_EQ(hero->typeFlags(), QVPObject::kCharacter);
    EXPECT_FALSE(hero->isLinearMovement());
    EXPECT_EQ(settings().getMoveSpeed(), engine::Vec2(7, 3));
    ASSERT_NE(hero->defaultNode(), nullptr);
    EXPECT_TRUE(hero->defaultNode()->isVisible());
    EXPECT_FALSE(hero->shootingNode()->isVisible());
    EXPECT_FALSE(hero->moveNode()->isVisible());
    // The jump animation was replaced by an empty one just above.
    EXPECT_EQ(hero->jumpNode(), nullptr) << "an empty jump animation makes no node";
    EXPECT_EQ(hero->deathNode(), nullptr);
    b2Body* body = hero->body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    const b2Filter& filter = body->GetFixtureList()->GetFilterData();
    // Category 2, mask 1 and a negative group index mean characters collide with category 1 but
    // never with each other.
    EXPECT_EQ(filter.categoryBits, 2);
    EXPECT_EQ(filter.maskBits, 1);
    EXPECT_EQ(filter.groupIndex, -1);
    // There is no joint without the Direct Movement setting.
    EXPECT_EQ(hero->controlJoint(), nullptr);
}

TEST_F(CharacterTest, MissingAnimationsAndSoundsLeaveThoseNodesOut) {
    // Nothing from giveAllAnimations, so these calls must cope with absent nodes and sounds.
    QVPObjectAssetCharacter* hero = makeCharacter();
    hero->jump();
    hero->setShooting(true);
    hero->setVisible(true);
    hero->update(1.0f / 60.0f);
    EXPECT_EQ(hero->defaultNode(), nullptr);
    EXPECT_EQ(hero->shootSound(), nullptr);
}

TEST_F(CharacterTest, JumpsFollowTheGroundAndCounterRules) {
    struct Case {
        const char* what;
        bool fromGround;
        bool onGround;
        float counter;
        engine::Vec2 up;
        int presses;
        int expectedJumps;
    };
    // Counter 0 leaves in-air jumps unlimited, so case one gets all 3. With the ground rule and
    // counter 2, the first jump leaves the ground and one more is allowed, giving 2. Counter 1
    // without the rule allows 1. A zero up force blocks every jump.
    const Case cases[] = {
        {"anywhere without the ground rule", false, false, 0, {0, 5}, 3, 3},
        {"never from the air with the ground rule", true, false, 0, {0, 5}, 3, 0},
        {"from the ground, then in the air up to the counter", true, true, 2, {0, 5}, 3, 2},
        {"up to the counter", false, false, 1, {0, 5}, 3, 1},
        {"no jump force, no jump", false, true, 0, {0, 0}, 2, 0},
    };
    for (const Case& c : cases) {
        settings().setUpForceFromGround(c.fromGround);
        settings().setUpForceCounter(c.counter);
        settings().setUpForce(c.up);
        // No body is needed, and each case gets a fresh character with a jump count of 0.
        QVPObjectAssetCharacter* hero = makeCharacter({100, 100}, nullptr);
        if (c.onGround) hero->setOnGround(true);
        for (int i = 0; i < c.presses; ++i) hero->jump();
        EXPECT_EQ(hero->jumpCount(), c.expectedJumps) << c.what;
        EXPECT_EQ((hero->controlBits() & Bits::kUpForceBit) != 0, c.expectedJumps > 0) << c.what;
        EXPECT_EQ(hero->state(), c.expectedJumps > 0 ? QVPObject::kJumping : QVPObject::kIdle) << c.what;
    }
}

TEST_F(CharacterTest, AJumpWithABounceInBothAxesLeavesTheGround) {
    for (const auto& [bounce, staysOnGround] :
         std::vector<std::pair<engine::Vec2, bool>>{{{0, 0}, true}, {{3, 0}, true}, {{3, 4}, false}}) {
        settings().setBounceForce(bounce);
        QVPObjectAssetCharacter* hero = makeCharacter({100, 100}, nullptr);
        hero->setOnGround(true);
        hero->jump();
        EXPECT_EQ((hero->controlBits() & Bits::kOnGroundBit) != 0, staysOnGround) << bounce.x << ", " << bounce.y;
    }
}

TEST_F(CharacterTest, TheUpForceEndsAfterItsTimeoutWhileJumpIsHeld) {
    settings().setUpForceDuration(0.1f);
    QVPObjectAssetCharacter* hero = makeCharacter();
    hero->jump();
    // Up-force time runs 0.03, 0.06, 0.09, 0.12. It passes the 0.1 duration on the fourth frame,
    // and the fifth adds nothing, so it stays at 0.12.
    for (int frame = 0; frame < 5; ++frame) hero->update(0.03f);
    EXPECT_EQ(hero->controlBits() & Bits::kUpForceBit, 0u);
    EXPECT_NEAR(hero->upForceTime(), 0.12f, 1e-5f);
}

TEST_F(CharacterTest, LeansAddTheirForceWithinTheLimitAndDecayByTheDrag) {
    settings().setLeftLeanForce(2.0f);
    settings().setRightLeanForce(3.0f);
    settings().setRotationScale(0.5f);
    struct Case {
        bool left, right;
        float spin, expected;
    };
    // From zero spin a left lean gives +2, a right lean gives −3, and both sum to −1. A lean
    // leaves a spin of 6 in either direction unchanged. With no lean, a spin of 4 falls to 2,
    // matching the rotation scale of 0.5.
    const Case cases[] = {
        {true, false, 0, 2},   {true, false, -6, -6}, {false, true, 0, -3},
        {false, true, 6, 6},   {false, false, 4, 2},  {true, true, 0, -1},
    };
    for (const Case& c : cases) {
        QVPObjectAssetCharacter* hero = makeCharacter();
        if (c.left) hero->startLeanLeft();
        if (c.right) hero->startLeanRight();
        hero->body()->SetAngularVelocity(c.spin);
        // A zero step isolates the lean and drag applied by update from any time-based change.
        hero->update(0.0f);
        EXPECT_FLOAT_EQ(hero->body()->GetAngularVelocity(), c.expected) << c.left << c.right << " " << c.spin;
    }
}

TEST_F(CharacterTest, SteeringClampsEachAxisWithASpeedAndDragsInTheAir) {
    settings().setCharacterFriction(0.5f, 1.0f);
    struct Case {
        const char* what;
        engine::Vec2 speed, direction, velocity;
        bool onGround;
        engine::Vec2 expected;
    };
    // On the ground with speed (4, 0) and direction (1, 0), x becomes 4. A y speed of 0 leaves y
    // at −30, while a y speed of 4 clamps −30 to −4. Off the ground, x reaches only 2, matching
    // the first friction value of 0.5.
    const Case cases[] = {
        {"clamped to the speed", {4, 0}, {1, 0}, {0, 0}, true, {4, 0}},
        {"an axis of speed 0 is free", {4, 0}, {0, 0}, {0, -30}, true, {0, -30}},
        {"both axes clamped", {4, 4}, {0, 0}, {0, -30}, true, {0, -4}},
        {"air drag off the ground", {4, 0}, {1, 0}, {0, -10}, false, {2, -10}},
    };
    for (const Case& c : cases) {
        settings().setMoveSpeed(c.speed.x, c.speed.y);
        // Zero gravity, so only the character's own steering changes the velocity.
        b2World stage(b2Vec2(0.0f, 0.0f));
        QVPObjectAssetCharacter* hero = makeCharacter({100, 100}, &stage);
        // The floor touches the body's bottom edge, which is what update's ground check reports as
        // on-ground.
        TestAsset* floor = c.onGround ? box({100, 60}, stage) : nullptr;
        hero->setDirection(c.direction);
        hero->body()->SetLinearVelocity({c.velocity.x, c.velocity.y});
        hero->update(0.0f);
        EXPECT_EQ((hero->controlBits() & Bits::kOnGroundBit) != 0, c.onGround) << c.what;
        EXPECT_FLOAT_EQ(hero->body()->GetLinearVelocity().x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(hero->body()->GetLinearVelocity().y, c.expected.y) << c.what;
        hero->leavePhysicsWorld();
        if (floor) floor->leavePhysicsWorld();
    }
}

TEST_F(CharacterTest, GroundRaysLandOnSolidsTouchDecorationsAndLookThroughTheRest) {
    struct Case {
        const char* what;
        int collisionKind, destroyType, unitType;  // unitType -1: a plain asset
        bool touched, landed;
    };
    // A sensor (kind 0) and destroy types 1 and 3 are neither touched nor landed on. Unit type 3
    // gets contact but no landing, while unit type 1 is landed on like a solid.
    const Case cases[] = {
        {"a solid", 1, 0, -1, true, true},
        {"a sensor", 0, 0, -1, false, false},
        {"an enemy", 1, 1, -1, false, false},
        {"a killer of all", 1, 3, -1, false, false},
        {"a decoration", 1, 0, 3, true, false},
        {"a friendly unit", 1, 0, 1, true, true},
    };
    for (const Case& c : cases) {
        b2World stage(b2Vec2(0.0f, 0.0f));
        QVPObjectAssetCharacter* hero = makeCharacter({100, 100}, &stage);
        QVPObjectAsset* below = nullptr;
        if (c.unitType >= 0) {
            below = KindedUnit::create(placedAsset({100, 60}), c.unitType);
            below->initPhysics(&stage, false);
        } else {
            below = box({100, 60}, stage, c.collisionKind, c.destroyType);
        }
        int touches = 0;
        below->addListener(QVPObjectAsset::kContactListener, below, [&](QVPObjectAsset*, QVPObject* other) {
            if (other == hero) ++touches;
        });
        // Jumping then releasing leaves a jump count of 1. Only a landing from update's ray resets
        // it to 0.
        hero->jump();
        hero->stopJump();
        hero->update(0.0f);
        EXPECT_EQ(touches > 0, c.touched) << c.what;
        EXPECT_EQ((hero->controlBits() & Bits::kOnGroundBit) != 0, c.landed) << c.what;
        EXPECT_EQ(hero->jumpCount(), c.landed ? 0 : 1) << c.what;
        hero->leavePhysicsWorld();
        below->leavePhysicsWorld();
    }
}

// A dragged stick's inputs add up to the character's direction; its release
// (a zero input) stops the push instead of keeping the sum.
TEST_F(CharacterTest, StickInputsAddUpAndAZeroInputStopsThePush) {
    // Inputs sum to (0.75, 1). Scaled per axis by the move speed (4, 2), that gives the direction
    // (3, 2).
    settings().setMoveSpeed(4.0f, 2.0f);
    QVPObjectAssetCharacter* hero = makeCharacter();
    hero->applyControlInput({0.5f, 0.0f});
    hero->applyControlInput({0.25f, 1.0f});
    EXPECT_EQ(hero->direction(), engine::Vec2(3.0f, 2.0f));
    EXPECT_TRUE(hero->controlBits() & Bits::kMovingBit);
    EXPECT_EQ(hero->state(), QVPObject::kTriggered);
    // A zero input clears the sum, the moving bit and the triggered state in one step.
    hero->applyControlInput(engine::Vec2::ZERO);
    EXPECT_EQ(hero->direction(), engine::Vec2::ZERO);
    EXPECT_FALSE(hero->controlBits() & Bits::kMovingBit);
    EXPECT_EQ(hero->state(), QVPObject::kIdle);
    hero->update(0.0f);
    EXPECT_FLOAT_EQ(hero->body()->GetLinearVelocity().x, 0.0f) << "no push once released";
}

TEST_F(CharacterTest, DirectMovementPullsByAJointThatRestsWhilePhysicsIsOff) {
    auto component = addSettings();
    component->attributeAs<QVAttributeBool>("Direct Movement")->setValue(true, true);
    // Max Speed (20, 0) gives an x move speed of 20 points and a y speed of 0.
    component->attributeAs<QVAttributePoint>("Max Speed")->setValue(engine::Vec2(20, 0), true);
    QVPObjectAssetCharacter* hero = makeCharacter();
    b2MouseJoint* joint = hero->controlJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 10000.0f);
    // The target starts at the body: (100, 100) points is (5, 5) metres.
    EXPECT_EQ(joint->GetTarget(), b2Vec2(5.0f, 5.0f));
    hero->setPhysicsActive(false);
    // Turning physics off drops the joint's force to 0, so moving the body by hand meets no pull.
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 0.0f);
    hero->body()->SetTransform({10.0f, 2.0f}, 0.0f);
    hero->update(0.0f);
    hero->setPhysicsActive(true);
    // (10, 2) metres is (200, 40) points, and the target is reset there when physics resumes.
    EXPECT_EQ(hero->controlTarget(), engine::Vec2(200, 40)) << "from where it is, so it does not spring back";
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 10000.0f);
    hero->applyControlInput({0.5f, 0.0f});
    EXPECT_TRUE(hero->controlBits() & Bits::kMovingBit);
    hero->update(0.0f);
    // An input of 0.5 times a speed of 20 is 10 points, or 0.5 metres, so x goes from 10 to 10.5.
    EXPECT_FLOAT_EQ(joint->GetTarget().x, 10.5f) << "half the move speed further";
    EXPECT_FLOAT_EQ(joint->GetTarget().y, 2.0f) << "a move speed of 0 leaves that axis";
}

TEST_F(CharacterTest, AFlipRebuildsTheFixtureAndTheJointKeepsItsStiffness) {
    auto component = addSettings();
    component->attributeAs<QVAttributeBool>("Direct Movement")->setValue(true, true);
    // Image Direction lets a negative x direction mirror the character, which is what rebuilds its
    // fixture.
    component->attributeAs<QVAttributeBool>("Image Direction")->setValue(true, true);
    QVPObjectAssetCharacter* hero = makeCharacter();
    const float stiffness = hero->controlJoint()->GetStiffness();
    hero->setDirection({-1, 0});
    EXPECT_LT(hero->getScaleX(), 0.0f);
    EXPECT_EQ(hero->body()->GetFixtureList()->GetFilterData().categoryBits, 2) << "the new fixture is the character's";
    EXPECT_GT(hero->controlJoint()->GetStiffness(), 0.0f);
    // The rebuilt joint must keep its stiffness to within one part in ten thousand.
    EXPECT_NEAR(hero->controlJoint()->GetStiffness(), stiffness, stiffness * 1e-4f);
    hero->setDirection({-0.05f, 0});
    EXPECT_LT(hero->getScaleX(), 0.0f) << "small directions do not flip";
}

TEST_F(CharacterTest, DyingIsRefusedWhileProtectedAndEndsInRemoval) {
    struct Case {
        const char* what;
        bool protectedByPowerup;
        bool deathAnimation;
        std::vector<int> requests;
        std::vector<int> states;
    };
    // The requested states use 0 for idle, 1 for moving and 3 for jumping, and 4 is the state
    // asked for as dying, while 7 is the removed state checked below. A powerup refuses dying and
    // still allows moving. Without a death animation dying goes straight to removal. With one, the
    // character stays dying through requests for idle and jumping and leaves only for removal.
    const Case cases[] = {
        {"protected", true, true, {4, 1}, {0, 1}},
        {"no death animation: removed at once", false, false, {4, 0}, {7, 7}},
        {"a death animation plays; only removal follows", false, true, {4, 0, 3, 7, 0}, {4, 4, 4, 7, 7}},
    };
    for (const Case& c : cases) {
        setAnimation("Defeated Animation", c.deathAnimation ? animation("Death") : nullptr);
        QVPObjectAssetCharacter* hero = makeCharacter({100, 100}, nullptr);
        QVPInputController::getInstance()->addCharacter(hero);
        // The hero itself is the active powerup here, which the first case shows is enough to
        // refuse dying.
        if (c.protectedByPowerup) hero->addActivePowerup(hero);
        LogCapture log;
        for (size_t i = 0; i < c.requests.size(); ++i) {
            hero->setState(c.requests[i]);
            EXPECT_EQ(hero->state(), c.states[i]) << c.what << " request " << i;
        }
        const bool removed = hero->state() == QVPObject::kRemoved;
        EXPECT_EQ(QVPInputController::getInstance()->getCharacters().empty(), removed) << c.what;
        // The log line appears only in the case that reaches removal without a death animation.
        EXPECT_EQ(log.contains("deathAnimationDidEnd --- "), !c.deathAnimation && !c.protectedByPowerup) << c.what;
        // Clears the registered characters so the next case starts with an empty list.
        QVPInputController::getInstance()->reset();
    }
}

TEST_F(CharacterTest, ADyingCharacterShowsItsDeathNodeAndLetsGoOfItsControls) {
    giveAllAnimations();
    QVPObjectAssetCharacter* hero = makeCharacter({100, 100}, nullptr);
    hero->setShooting(true);
    hero->setDirection({1, 0});
    hero->setState(QVPObject::kDying);
    ASSERT_NE(hero->deathNode(), nullptr);
    EXPECT_TRUE(hero->deathNode()->isVisible());
    EXPECT_FALSE(hero->defaultNode()->isVisible());
    // Dying clears the direction set above, so the dead character no longer steers.
    EXPECT_EQ(hero->direction(), engine::Vec2::ZERO);
    EXPECT_FALSE(hero->occludesLight());
}

TEST_F(CharacterTest, OneNodeShowsPerStateAndControlBits) {
    giveAllAnimations();
    enum Node { kDefault, kShooting, kJump, kMove };
    struct Case {
        const char* what;
        bool moving, shooting, airborneAfterJump;
        int state;
        Node expected;
    };
    // State 1 shows the move node, 2 the shooting node and 3 the jump node. In the idle state a
    // moving or shooting bit picks its node, and an airborne idle after a jump keeps the jump
    // node.
    const Case cases[] = {
        {"idle", false, false, false, 0, kDefault},
        {"idle and moving", true, false, false, 0, kMove},
        {"idle and shooting", false, true, false, 0, kShooting},
        {"moving", false, false, false, 1, kMove},
        {"shooting", false, false, false, 2, kShooting},
        {"jumping", false, false, false, 3, kJump},
        {"idle in the air after a jump", false, false, true, 0, kJump},
    };
    for (const Case& c : cases) {
        QVPObjectAssetCharacter* hero = makeCharacter({100, 100}, nullptr);
        hero->setOnGround(!c.airborneAfterJump);
        if (c.airborneAfterJump) {
            hero->setState(QVPObject::kJumping);
            // Making the character visible here refreshes its nodes for the jump before the case's
            // own state is applied.
            hero->setVisible(true);
        }
        if (c.moving) hero->setDirection({1, 0});
        if (c.shooting) hero->setShooting(true);
        hero->setState(c.state);
        hero->setVisible(true);
        QVPAnimationObject* nodes[] = {hero->defaultNode(), hero->shootingNode(), hero->jumpNode(), hero->moveNode()};
        for (int n = 0; n < 4; ++n) EXPECT_EQ(nodes[n]->isVisible(), n == c.expected) << c.what << " node " << n;
        // Hiding the character hides every node, whatever the state.
        hero->setVisible(false);
        for (QVPAnimationObject* node : nodes) EXPECT_FALSE(node->isVisible()) << c.what;
    }
}

TEST_F(CharacterTest, FrictionFollowsTheContactNormalAndPartsDoNotTouch) {
    settings().setPlatformFriction(0.8f);
    struct Case {
        const char* what;
        engine::Vec2 at;
        bool characterPart;
        float friction;
        bool enabled;
    };
    // Placed 39 points from the centre, each box overlaps the 40-point body by 1 point. Above or
    // below, the normal is vertical and friction is the platform's 0.8. At the side, the normal is
    // horizontal and friction drops to 0. A character part keeps 0.8 but the contact is disabled.
    const Case cases[] = {
        {"flat ground", {100, 61}, false, 0.8f, true},
        {"a ceiling", {100, 139}, false, 0.8f, true},
        {"a wall", {139, 100}, false, 0.0f, true},
        {"a part of the character", {100, 61}, true, 0.8f, false},
    };
    for (const Case& c : cases) {
        b2World stage(b2Vec2(0.0f, 0.0f));
        FrictionProbe probe;
        stage.SetContactListener(&probe);
        QVPObjectAssetCharacter* hero = makeCharacter({100, 100}, &stage);
        TestAsset* other = TestAsset::create(placedAsset(c.at));
        other->setCollisionKind(1);
        other->setCharacterPart(c.characterPart);
        other->initPhysics(&stage, false);
        // One step creates the contacts and runs PreSolve through the probe.
        stage.Step(1.0f / 60.0f, 8, 3);
        ASSERT_FALSE(probe.frictions.empty()) << c.what;
        EXPECT_NEAR(probe.frictions.front(), c.friction, 1e-5f) << c.what;
        EXPECT_EQ(probe.enabled.front(), c.enabled) << c.what;
        hero->leavePhysicsWorld();
        other->leavePhysicsWorld();
    }
}

TEST_F(CharacterTest, AProtectedCharacterKillsTheEnemyItTouches) {
    for (bool protectedByPowerup : {false, true}) {
        QVPObjectAssetCharacter* hero = makeCharacter();
        // The enemy has no body, so the contact is driven by hand with beginContact.
        TestAsset* enemy = TestAsset::create(placedAsset({100, 61}));
        enemy->setCollisionKind(1);
        enemy->setDestroyType(QVPObjectAsset::kDestroyCollision);
        enemy->setTypeFlags(QVPObject::kUnit);
        // Protection from a powerup is what turns the touch into a kill of the enemy.
        if (protectedByPowerup) hero->addActivePowerup(enemy);
        hero->beginContact(enemy, nullptr, true);
        EXPECT_EQ(enemy->isKillPending(), protectedByPowerup);
        // A pending kill of the hero is resolved in update: a protected hero stays idle, an
        // unprotected one is removed.
        hero->setKillPending(true);
        hero->update(0.0f);
        EXPECT_EQ(hero->state(), protectedByPowerup ? QVPObject::kIdle : QVPObject::kRemoved);
        hero->leavePhysicsWorld();
    }
}

TEST_F(CharacterTest, ATeleportCarriesTheJointedBodies) {
    QVPObjectAssetCharacter* hero = makeCharacter();
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(6.0f, 5.0f);
    b2Body* wheel = world.CreateBody(&definition);
    b2DistanceJointDef joint;
    // The wheel is 1 metre to the right of the hero's body at (5, 5).
    joint.Initialize(hero->body(), wheel, hero->body()->GetPosition(), wheel->GetPosition());
    world.CreateJoint(&joint);
    // (300, 200) points is (15, 10) metres, and the wheel keeps its 1-metre offset to reach (16,
    // 10).
    hero->moveBodiesTo({300, 200});
    EXPECT_EQ(hero->body()->GetPosition(), b2Vec2(15.0f, 10.0f));
    EXPECT_EQ(wheel->GetPosition(), b2Vec2(16.0f, 10.0f));
    // update copies the body's position back to the node.
    hero->update(0.0f);
    EXPECT_EQ(hero->getPosition(), engine::Vec2(300, 200));
}
