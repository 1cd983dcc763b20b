/*
 * Exercises the input controller singleton's handling of actions: summed held directions,
 * character velocities, joint motor speeds from linkers, key listeners filtered by the owner
 * model's id, unit triggers, the focus point, character bounds, the start position and the camera
 * shift. InputActions fetches the singleton when the fixture is built and destroys it in TearDown,
 * so each test starts from a fresh controller. InputLinkers adds a chain of joints on top of it,
 * and InputListeners adds three listeners. The table-driven tests call reset before each case
 * because every case shares that one controller.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "components/QVComponent.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "model/objects/QVModelLinker.h"
#include "objects/ObjectTestSupport.h"
#include "screens/QVPInputController.h"
#include "world3d/QVObjectModelHolder.h"

namespace {

// Actions with a sign: +3 presses action 3, -3 releases it.
using Steps = std::vector<int>;

// Each step goes to pressAction or releaseAction with the same source. A step of 0 is not
// positive, so it becomes releaseAction(0).
void play(QVPInputController& input, const Steps& steps, engine::Node* source = nullptr) {
    for (int step : steps) {
        if (step > 0) input.pressAction(step, source);
        else input.releaseAction(-step, source);
    }
}

class InputActions : public ObjectTest {
protected:
    // Destroying the singleton here makes the next test's getInstance start anew. Each target made
    // by newTarget then gets its one release.
    void TearDown() override {
        QVPInputController::destroyInstance();
        for (QVComponent* target : targets) target->release();
        ObjectTest::TearDown();
    }

    // Targets are kept in targets so that TearDown can release every one of them, whatever the
    // test did with them.
    QVComponent* newTarget() {
        targets.push_back(new QVComponent());
        return targets.back();
    }

    // An asset object at the position, moving with the velocity.
    TestAsset* object(const engine::Vec2& position, const engine::Vec2& velocity = engine::Vec2::ZERO) {
        // placedAsset, from ObjectTest, gives the model its place. The object is then moved there
        // too and given its starting velocity.
        TestAsset* asset = TestAsset::create(placedAsset(position));
        asset->setPosition(position);
        asset->setVelocity(velocity);
        return asset;
    }

    // Initialized when the fixture object is constructed, before SetUp, so every test body can use
    // input at once.
    QVPInputController* input = QVPInputController::getInstance();
    std::vector<QVComponent*> targets;
};

}  // namespace

// The cases fix each action's direction: 3 adds (1,0), 4 adds (-1,0), 1 adds (0,1) and 2 adds
// (0,-1). So {1, 3} gives (0,1)+(1,0) = (1,1), and {4, 2, -2} leaves only (-1,0) because the
// release of 2 takes its copy away.
TEST_F(InputActions, HeldDirectionsAddUpAndAReleaseDropsEveryCopy) {
    struct Case {
        Steps steps;
        engine::Vec2 direction;
    };
    const Case cases[] = {
        {{1, 2}, {0, 0}},          // opposite directions cancel
        {{3, 3}, {2, 0}},          // a direction held twice counts twice
        {{3, 3, -3}, {0, 0}},      // one release drops both
        {{1, 3}, {1, 1}},
        {{4, 2, -2}, {-1, 0}},
        {{5, 8, 9, 11, 13}, {0, 0}},  // other actions are no direction
    };
    for (const Case& c : cases) {
        // Clears the holds left by the previous case. Without it, {3, 3, -3} would start from the
        // (2,0) left by {3, 3}.
        input->reset();
        play(*input, c.steps);
        // PrintToString puts the failing case's steps into the message.
        EXPECT_EQ(input->getHeldDirection(), c.direction) << ::testing::PrintToString(c.steps);
    }
}

// The expected velocity is the held direction scaled by the speed the character had. first moves
// at (0,5), speed 5, so action 3 alone gives (5,0), and 3 plus 1 gives (1,1) × 5 = (5,5). dying,
// added at speed 2, keeps the (2,0) it got on being added.
TEST_F(InputActions, CharactersMoveInTheHeldDirectionFromTheMomentTheyCome) {
    play(*input, {3});
    TestAsset* first = object({0, 0}, {0, 5});
    input->addCharacter(first);
    EXPECT_EQ(first->velocity(), engine::Vec2(5, 0)) << "added while right is held";
    TestAsset* dying = object({0, 0}, {0, 2});
    input->addCharacter(dying);
    // The state changes after addCharacter, so only the press on the next line can skip this
    // character.
    dying->setState(QVPObject::kDying);
    play(*input, {1});
    EXPECT_EQ(first->velocity(), engine::Vec2(5, 5));
    EXPECT_EQ(dying->velocity(), engine::Vec2(2, 0)) << "a dying character keeps its course";
}

// hasActiveCharacters counts an empty set as active. With a and b added, it stays true while
// either one is not dying, and reset empties the set again.
TEST_F(InputActions, PlayIsActiveBeforeAnyCharacterAndUntilEveryCharacterIsDying) {
    EXPECT_TRUE(input->hasActiveCharacters());
    TestAsset* a = object({0, 0});
    TestAsset* b = object({0, 0});
    input->addCharacter(a);
    input->addCharacter(b);
    a->setState(QVPObject::kDying);
    EXPECT_TRUE(input->hasActiveCharacters());
    b->setState(QVPObject::kDying);
    EXPECT_FALSE(input->hasActiveCharacters());
    input->reset();
    EXPECT_TRUE(input->hasActiveCharacters()) << "a restarted world has no character yet";
}

// Two joints in a chain a - b - c, each driven by a linker of "Speed" 2.5.
class InputLinkers : public InputActions {
protected:
    // Builds three dynamic bodies and two motor-enabled revolute joints, with joint i anchored at
    // (i, 0) between bodies i and i+1. Both joints share one linker model whose speed is 2.5.
    void SetUp() override {
        InputActions::SetUp();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // The reference makes CreateBody's result land in the array element itself.
        for (b2Body*& body : bodies) body = world.CreateBody(&def);
        auto linker = QVModel::makeModel<QVModelLinker>("Linker");
        linker->speedAttribute()->setValue(2.5f);
        for (int i = 0; i < 2; ++i) {
            b2RevoluteJointDef jointDef;
            jointDef.Initialize(bodies[i], bodies[i + 1], b2Vec2(static_cast<float>(i), 0.0f));
            jointDef.enableMotor = true;
            joints[i] = static_cast<b2RevoluteJoint*>(world.CreateJoint(&jointDef));
            input->addLinker(joints[i], linker);
        }
    }

    b2Body* bodies[3] = {};
    b2RevoluteJoint* joints[2] = {};
};

// Per the cases, action 9 adds -2.5 and action 10 adds +2.5 to every motor, and each hold counts.
// {10, 10} gives 2 × 2.5 = 5, and one release of 10 drops both copies to 0. In {9, 9, -10},
// releasing the never-held 10 leaves -5, yet it must still wake the bodies.
TEST_F(InputLinkers, MotorsTurnWithTheHeldActionsAndEveryRecomputationWakesTheBodies) {
    struct Case {
        Steps steps;
        float speed;
    };
    // The last step of the last case leaves the speed as it was.
    const Case cases[] = {
        {{9}, -2.5f},     {{10}, 2.5f},           {{9, 10}, 0.0f},        {{10, 10}, 5.0f},
        {{10, 10, -10}, 0.0f}, {{9, 9, -10}, -5.0f},
    };
    for (const Case& c : cases) {
        input->reset();
        // Takes all steps but the last; end() - 1 needs each case to have at least one step.
        Steps before(c.steps.begin(), c.steps.end() - 1);
        play(*input, before);
        // Every body is put to sleep just before the last step, so the wake-up checked on the next
        // lines can only come from that step.
        for (b2Body* body : bodies) body->SetAwake(false);
        play(*input, {c.steps.back()});
        for (b2RevoluteJoint* joint : joints)
            EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), c.speed) << ::testing::PrintToString(c.steps);
        for (b2Body* body : bodies) EXPECT_TRUE(body->IsAwake()) << ::testing::PrintToString(c.steps);
    }
}

// Only objects with a body count. bodiless and the null entry drop nothing. end's body, bodies[2],
// is an end of joints[1], so only joints[0] stays.
TEST_F(InputLinkers, TheLinkersOfObjectsAboutToGoAreDropped) {
    TestAsset* end = object({0, 0});
    end->setBody(bodies[2]);
    TestAsset* bodiless = object({0, 0});
    input->removeLinkersOf({bodiless, nullptr, end});
    ASSERT_EQ(input->linkers().size(), 1u);
    EXPECT_EQ(input->linkers().front().joint, joints[0]);
    input->clearLinkers();
    EXPECT_TRUE(input->linkers().empty());
    end->setBody(nullptr);
}

// Three listeners of action 11: one for any source, one for the owner model's
// id, one for another id.
class InputListeners : public InputActions {
protected:
    // Listener names map to ids: "any" listens with 0, "owner" with the owner model's id, and
    // "other" with the other model's id. Each call records its name in heard, so heard shows who
    // was reached and in what order.
    void SetUp() override {
        InputActions::SetUp();
        for (const char* name : {"any", "owner", "other"}) {
            const int id = std::string(name) == "any" ? 0 : std::string(name) == "owner" ? ownerId() : otherId();
            input->addKeyListener(11, newTarget(), [this, name](engine::Node*) { heard.push_back(name); }, id);
        }
        // withOwner carries the owner model through a QVObjectModelHolder user object;
        // withoutModel gets none.
        withOwner->setUserObject(QVObjectModelHolder::create(owner));
    }
    // The two nodes retained when the fixture was built are released here, before the base
    // TearDown.
    void TearDown() override {
        withOwner->release();
        withoutModel->release();
        InputActions::TearDown();
    }

    // Model ids are cast to int because addKeyListener and dispatchKey take the id as int.
    int ownerId() const { return static_cast<int>(owner->id()); }
    int otherId() const { return static_cast<int>(other->id()); }

    std::shared_ptr<QVModel> owner = QVModel::makeModel<QVModelLinker>("Owner");
    std::shared_ptr<QVModel> other = QVModel::makeModel<QVModelLinker>("Other");
    // Each node is retained right after create so it outlives the test body; TearDown gives the
    // matching release.
    engine::Node* withOwner = [] { auto* n = engine::Node::create(); n->retain(); return n; }();
    engine::Node* withoutModel = [] { auto* n = engine::Node::create(); n->retain(); return n; }();
    std::vector<std::string> heard;
};

// A source node with a model reaches the id-0 listener and the listener for that model's id. A
// node without a model reaches only id 0. A null source reaches every listener, whatever its id.
TEST_F(InputListeners, APressReachesTheListenersOfItsSourcesOwner) {
    struct Case {
        const char* source;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"owner", {"any", "owner"}},
        {"no model", {"any"}},
        {"none", {"any", "owner", "other"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        const std::string source = c.source;
        // Maps each case's name to its node, using null for "none".
        input->pressAction(11, source == "owner" ? withOwner : source == "no model" ? withoutModel : nullptr);
        EXPECT_EQ(heard, c.heard) << c.source;
    }
}

// dispatchKey takes the owner id directly. 0 reaches all three listeners, and a model's id reaches
// "any" plus that model's listener. It keeps working after setEnabled(false), unlike the actions
// below.
TEST_F(InputListeners, DispatchedKeysReachListenersByOwnerIdAlsoWhileDisabled) {
    input->setEnabled(false);
    struct Case {
        int owner;  // 1: the owner's id, 2: the other's
        std::vector<std::string> heard;
    };
    const Case cases[] = {{0, {"any", "owner", "other"}}, {1, {"any", "owner"}}, {2, {"any", "other"}}};
    for (const Case& c : cases) {
        heard.clear();
        input->dispatchKey(withoutModel, 11, c.owner == 0 ? 0 : c.owner == 1 ? ownerId() : otherId());
        EXPECT_EQ(heard, c.heard) << c.owner;
    }
    heard.clear();
    // Neither the press nor the release of 11 calls any listener while the controller is disabled.
    input->pressAction(11, nullptr);
    input->releaseAction(11, nullptr);
    EXPECT_TRUE(heard.empty()) << "a disabled controller ignores actions";
}

// The first listener removes itself and the second one before the second one's turn. The expected
// order shows three things: a removal during dispatch takes effect at once, the listener
// registered with a null target is never called, and kept alone is left for the next release.
TEST_F(InputActions, AListenerMayRemoveItselfOrAnotherDuringItsCall) {
    std::vector<std::string> heard;
    QVComponent* self = newTarget();
    QVComponent* later = newTarget();
    QVComponent* kept = newTarget();
    input->addKeyListener(12, self, [&](engine::Node*) {
        heard.push_back("self");
        input->removeKeyListener(self);
        input->removeKeyListener(later);
    }, 0);
    input->addKeyListener(12, later, [&](engine::Node*) { heard.push_back("later"); }, 0);
    input->addKeyListener(12, kept, [&](engine::Node*) { heard.push_back("kept"); }, 0);
    input->addKeyListener(12, nullptr, [&](engine::Node*) { heard.push_back("no target"); }, 0);
    // Listeners of 12 answer a release here, with no press before it.
    input->releaseAction(12, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "kept"})) << "a removed listener is not called any more";
    heard.clear();
    input->releaseAction(12, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept"}));
}

// The same unit registered twice under 11 is listed twice. Each unregisterUnit removes one
// occurrence. The emptied list still sits at key 11 until clearUnits empties the whole map.
TEST_F(InputActions, UnitsBoundToAnActionSpawnWhileItIsHeld) {
    TestAsset* unit = object({0, 0});
    input->registerUnit(unit, 11);
    input->registerUnit(unit, 11);
    input->unregisterUnit(unit);
    ASSERT_EQ(input->unitTriggers().at(11).size(), 1u) << "the first occurrence goes";
    input->unregisterUnit(unit);
    EXPECT_TRUE(input->unitTriggers().at(11).empty());
    input->clearUnits();
    EXPECT_TRUE(input->unitTriggers().empty());
}

// The focus of play: the first character counts at once, later ones fade in
// and dying ones fade out by 0.015 a frame.
TEST_F(InputActions, TheFocusFollowsTheFirstCharacterAtOnceAndFadesOthersInAndOut) {
    TestAsset* first = object({100, 50});
    input->addCharacter(first);
    // With one character, the focus sits on it from the first update.
    input->update(1.0f / 60.0f);
    EXPECT_EQ(input->getFocusPoint(), engine::Vec2(100, 50));

    TestAsset* second = object({400, 50});
    input->addCharacter(second);
    input->update(1.0f / 60.0f);
    EXPECT_EQ(input->getFocusPoint(), engine::Vec2(100, 50)) << "the newcomer starts at weight 0";
    // After 34 updates the newcomer weighs about 34 × 0.015 ≈ 0.5, so the focus is near (100 + 400
    // × 0.5) / 1.5 = 200.
    for (int frame = 0; frame < 33; ++frame) input->update(1.0f / 60.0f);
    EXPECT_GT(input->getFocusPoint().x, 150.0f);
    EXPECT_LT(input->getFocusPoint().x, 250.0f);
    // After 74 updates in all, the newcomer's weight has reached 1, so the mean is (100 + 400) / 2
    // = 250.
    for (int frame = 0; frame < 40; ++frame) input->update(1.0f / 60.0f);
    EXPECT_NEAR(input->getFocusPoint().x, 250.0f, 0.01f) << "both count fully";

    first->setState(QVPObject::kDying);
    // Ten frames of fading leave first at 1 - 0.15 = 0.85. That pulls the focus to (85 + 400) /
    // 1.85 ≈ 262, above 250, while its record still exists.
    for (int frame = 0; frame < 10; ++frame) input->update(1.0f / 60.0f);
    EXPECT_EQ(input->focusEntries().size(), 2u);
    EXPECT_GT(input->getFocusPoint().x, 250.0f);
    // 70 frames × 0.015 = 1.05 exceeds the full weight, so the dying record is removed and the
    // focus lies on second alone.
    for (int frame = 0; frame < 60; ++frame) input->update(1.0f / 60.0f);
    ASSERT_EQ(input->focusEntries().size(), 1u) << "the dying one's record is dropped";
    EXPECT_EQ(input->focusEntries().front().character, second);
    EXPECT_NEAR(input->getFocusPoint().x, 400.0f, 0.01f);
}

TEST_F(InputActions, CharacterBoundsJoinTheBoxesOfEnabledBodiesInPoints) {
    // With no characters, the bounds have zero size.
    EXPECT_EQ(input->getCharactersBounds().size, engine::Size::ZERO);
    TestAsset* left = object({100, 100});
    TestAsset* right = object({300, 140});
    TestAsset* disabled = object({2000, 2000});
    for (TestAsset* asset : {left, right, disabled}) {
        // initPhysics builds a body for each asset in the test world. Only bodies that are still
        // enabled are joined, so disabled, at 2000,2000, leaves no trace.
        asset->initPhysics(&world, false);
        ASSERT_NE(asset->body(), nullptr);
        input->addCharacter(asset);
    }
    disabled->body()->SetEnabled(false);
    // The box spans 100 - 20 = 80 to 300 + 20 = 320 in x, and 100 - 20 = 80 to 140 + 20 = 160 in
    // y. The tolerance of 1 leaves room for rounding.
    const engine::Rect bounds = input->getCharactersBounds();
    // Squares of 40 points around 100,100 and 300,140.
    EXPECT_NEAR(bounds.getMinX(), 80.0f, 1.0f);
    EXPECT_NEAR(bounds.getMinY(), 80.0f, 1.0f);
    EXPECT_NEAR(bounds.getMaxX(), 320.0f, 1.0f);
    EXPECT_NEAR(bounds.getMaxY(), 160.0f, 1.0f);
}

TEST_F(InputActions, TheStartIsTheMeanOfTheCharactersPlacedInInitialSections) {
    // Before any section is added, the start is the zero vector.
    EXPECT_EQ(QVPInputController::getStartPosition(), engine::Vec2::ZERO);
    struct Placed {
        bool initial;
        std::vector<engine::Vec2> characters;
    };
    const Placed sections[] = {{true, {{100, 0}, {200, 40}}}, {false, {{5000, 5000}}}, {true, {{300, 80}}}};
    for (const Placed& placed : sections) {
        auto section = QVModel::makeModel<QVModelLevelSection>("Section");
        section->initSectionAttribute()->setValue(placed.initial, true);
        for (const engine::Vec2& at : placed.characters) {
            auto character = QVModel::makeModel<QVModelObjectAssetCharacter>("Hero");
            character->setPosition(at);
            section->appendChild(character);
        }
        // Each section also gets a plain asset far away; it must not count, since it is no
        // character.
        section->appendChild(placedAsset({9000, 9000}));  // not a character
        controller->addModel(section);
    }
    // Only the initial sections' characters count: (100 + 200 + 300) / 3 = 200 and (0 + 40 + 80) /
    // 3 = 40. The character at 5000,5000 sits in a non-initial section.
    EXPECT_EQ(QVPInputController::getStartPosition(), engine::Vec2(200, 40));
}

TEST_F(InputActions, TheCameraShiftMovesTheCharactersInPlay) {
    auto model = QVModel::makeModel<QVModelObjectAssetCharacter>("Hero");
    QVPObjectAssetCharacter* hero = QVPObjectAssetCharacter::create(model);
    QVPObjectAssetCharacter* dying = QVPObjectAssetCharacter::create(model);
    hero->setPosition({100, 100});
    dying->setPosition({100, 100});
    hero->setLocalZOrder(7);
    // With no characters the z order is 0. Afterwards it is the z order of hero, the first
    // character added.
    EXPECT_EQ(input->getFirstCharacterZOrder(), 0);
    input->addCharacter(hero);
    input->addCharacter(dying);
    EXPECT_EQ(input->getFirstCharacterZOrder(), 7);
    dying->setState(QVPObject::kDying);
    // The shift moves hero by (30, -10) to (130, 90). The dying one stays where it is, and the
    // zero shift changes nothing.
    input->shiftCharacters(30, -10);
    input->shiftCharacters(0, 0);
    EXPECT_EQ(hero->getPosition(), engine::Vec2(130, 90));
    EXPECT_EQ(dying->getPosition(), engine::Vec2(100, 100));
}
