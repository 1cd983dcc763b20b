/*
 * Tests the move component, which sets an asset's body velocity while it runs, through the shared
 * asset-component fixture. The move helper builds a model whose linear velocity is (2, 0), with y
 * marked empty through unpacked flags. As a result every test sees x applied and y left to the
 * physics. The tests cover how event texts bind to controls and action codes, press and release
 * timing, the mathematical operations, copying, timeouts, contact rules by asset kind or id, one
 * move stopping its siblings, the state animation and death, and inverting switch states.
 */
#include <gtest/gtest.h>

#include "AssetComponentTestSupport.h"
#include "model/components/ComponentTestSupport.h"
#include "components/QVComponentMove.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/movement/QVModelComponentMove.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "model/objects/controls/QVModelObjectSwipeControl.h"
#include "model/references/QVAttributeAnimation.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "objects/QVPAnimationObject.h"

namespace {

class QVComponentMoveTest : public AssetComponentTest {
protected:
    // A Move to the velocity (2, empty y), angular velocity empty.
    static std::shared_ptr<QVModelComponentMove> move(const std::string& event, const std::string& operation = "") {
        // The operation text is stored as given; the operation test shows that an empty or unknown
        // text acts as replace.
        auto model = QVModel::makeModel<QVModelComponentMove>("Move");
        model->attributeAs<QVAttributeStringList>("Event")->setValue(event, true);
        model->attributeAs<QVAttributeStringList>("Mathematical Operation")->setValue(operation, true);
        auto* velocity = model->attributeAs<QVAttributePoint>("Linear Velocity");
        velocity->setValue({2.0f, 0.0f}, true);
        // Only data marks one axis empty: read the flags as a record holds them.
        installKeysFor(*model);
        // The zone owns the map's memory and keep holds the unpacked object, so both must live
        // until unpack returns.
        msgpack::zone zone;
        QVMessagePackMap flags(zone);
        flags.setBool("isXEmpty", false);
        flags.setBool("isYEmpty", true);
        msgpack::object_handle keep;
        // Unpacking only the two flags leaves the value (2, 0) set above in place, as the
        // operation test's x of 2 shows.
        velocity->unpack(throughBuffer(flags, keep));
        return model;
    }
    // The overloads pick the attribute class by the value's type, so a literal true reaches a bool
    // attribute and 0.5f reaches a float one.
    static void set(QVModel& model, const std::string& name, bool value) {
        model.attributeAs<QVAttributeBool>(name)->setValue(value, true);
    }
    static void set(QVModel& model, const std::string& name, float value) {
        model.attributeAs<QVAttributeFloat>(name)->setValue(value, true);
    }
    static void setText(QVModel& model, const std::string& name, const std::string& value) {
        model.attributeAs<QVAttributeStringList>(name)->setValue(value, true);
    }
};

}  // namespace

TEST_F(QVComponentMoveTest, EventTextsBindTheirControlsAndActions) {
    // The kind decides which object type the fixture creates under the given name; no event text
    // binds to the image kind.
    enum Kind { kControl, kSwitch, kSwipe, kImage };
    struct Case {
        const char* event;
        Kind kind;
        const char* name;
        int action;
        bool starts;
    };
    // Event texts are dash-separated parts: a prefix, a control name and a mode. With mode 0 code
    // 11 starts the move, and with mode 1 or no mode code 12 does. For swipes the mode picks the
    // code: 2 with 15, 0 with 13 and 3 with 16. Names containing a dash, mode 7, a missing swipe
    // mode and an unknown prefix start nothing.
    const Case cases[] = {
        {"kButton-Dash-0", kControl, "Dash", 11, true},
        {"kButton-Dash-0", kControl, "Dash", 12, false},
        {"kButton-Dash-1", kControl, "Dash", 11, false},
        {"kButton-Dash-1", kControl, "Dash", 12, true},
        {"kButton-Dash", kControl, "Dash", 12, true},  // no mode is not "0": on and off swap
        {"kSwitch-Dash-0", kSwitch, "Dash", 11, true},
        {"kButton-Dash-0", kSwitch, "Dash", 11, true},  // any of the three controls of the name
        {"kButton-Dash-0", kControl, "Hop", 11, false},
        {"kButton-Dash-0", kImage, "Dash", 11, false},
        {"kButton-Da-sh-0", kControl, "Da-sh", 11, false},
        {"kSwipe-Flick-2", kSwipe, "Flick", 15, true},
        {"kSwipe-Flick-2", kSwipe, "Flick", 13, false},
        {"kSwipe-Flick-0", kSwipe, "Flick", 13, true},
        {"kSwipe-Flick-3", kSwipe, "Flick", 16, true},
        {"kSwipe-Flick-7", kSwipe, "Flick", 13, false},
        {"kSwipe-Flick", kSwipe, "Flick", 13, false},
        {"kJump-Dash-0", kControl, "Dash", 11, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new asset, and removing it from its parent and the physics world at the
        // end keeps that asset and its move out of later cases.
        TestAsset* asset = assetWith({move(c.event)});
        engine::Node* source = c.kind == kControl  ? control(c.name)
                               : c.kind == kSwitch ? control<QVModelObjectButtonSwitch>(c.name)
                               : c.kind == kSwipe  ? control<QVModelObjectSwipeControl>(c.name)
                                                   : control<QVModelObjectImage>(c.name);
        // The action is raised with the control node as its source, and the start shows in
        // isEnabled after the next frame.
        raise(c.action, source);
        frames(asset);
        EXPECT_EQ(asset->components()[0]->isEnabled(), c.starts) << c.event << " action " << c.action;
        asset->removeFromParent();
        asset->leavePhysicsWorld();
    }
}

TEST_F(QVComponentMoveTest, HoldingAControlRunsTheMoveAndAPressReleasedInTheSameFrameDoesNothing) {
    TestAsset* asset = assetWith({move("kButton-Dash-0")});
    auto* component = componentOf<QVComponentMove>(asset);
    engine::Node* dash = control("Dash");
    // A press and a release before any frame cancel out, so the move does not start.
    press(dash);
    release(dash);
    frames(asset);
    EXPECT_FALSE(component->isEnabled());
    press(dash);
    frames(asset);
    EXPECT_TRUE(component->isEnabled());
    // While the move runs, the asset's physics is inactive; the release stops the move and makes
    // physics active again.
    EXPECT_FALSE(asset->isPhysicsActive());
    release(dash);
    frames(asset);
    EXPECT_FALSE(component->isEnabled());
    EXPECT_TRUE(asset->isPhysicsActive());
}

TEST_F(QVComponentMoveTest, ActivateOnReleaseStartsOnTheReleaseAndRunsOn) {
    auto model = move("kButton-Dash-0");
    set(*model, "Activate On Release", true);
    TestAsset* asset = assetWith({model});
    auto* component = componentOf<QVComponentMove>(asset);
    engine::Node* dash = control("Dash");
    // With activate-on-release, a press does nothing and the release starts the move. A second
    // release does not stop it, and after three more frames no start or stop is left pending.
    press(dash);
    frames(asset);
    EXPECT_FALSE(component->isEnabled());
    release(dash);
    frames(asset);
    EXPECT_TRUE(component->isEnabled());
    release(dash);
    frames(asset, 3);
    EXPECT_TRUE(component->isEnabled());
    EXPECT_FALSE(component->isStartRequested());
    EXPECT_FALSE(component->isStopRequested());
}

TEST_F(QVComponentMoveTest, OperationsApplyToPresentCoordinatesAndLeaveEmptyOnesToThePhysics) {
    struct Case {
        const char* operation;
        float x;
    };
    // The body velocity (3, 4) is combined with the move's x of 2: replace gives 2, add gives 3 +
    // 2 = 5, multiply gives 3 × 2 = 6, and an unknown text acts as replace.
    const Case cases[] = {{"kReplace", 2.0f}, {"kAdd", 5.0f}, {"kMultiply", 6.0f}, {"anything", 2.0f}};
    for (const Case& c : cases) {
        TestAsset* asset = assetWith({move("kButton-Dash-0", c.operation)});
        asset->body()->SetLinearVelocity({3.0f, 4.0f});
        press(control("Dash"));
        frames(asset);
        EXPECT_FLOAT_EQ(asset->body()->GetLinearVelocity().x, c.x) << c.operation;
        EXPECT_FLOAT_EQ(asset->body()->GetLinearVelocity().y, 4.0f) << c.operation;
        // Disturbing the body after the first frame shows that x is held at the same result each
        // frame rather than operated on 10 again. Meanwhile y and the angular velocity, both
        // empty, keep what the physics set.
        asset->body()->SetLinearVelocity({10.0f, 10.0f});
        asset->body()->SetAngularVelocity(1.5f);
        frames(asset);
        EXPECT_FLOAT_EQ(asset->body()->GetLinearVelocity().x, c.x) << c.operation << ": held every frame";
        EXPECT_FLOAT_EQ(asset->body()->GetLinearVelocity().y, 10.0f) << c.operation;
        EXPECT_FLOAT_EQ(asset->body()->GetAngularVelocity(), 1.5f) << c.operation << ": empty angular velocity";
        asset->leavePhysicsWorld();
    }
}

TEST_F(QVComponentMoveTest, ACopyKeepsTheVelocityItsBodyHas) {
    TestAsset* asset = assetWith({move("kButton-Dash-0", "kAdd")});
    asset->body()->SetLinearVelocity({3.0f, 4.0f});
    // Enabling directly with a second argument of true makes x end at 3, the velocity the body had
    // when enabled, rather than 3 + 2 or 0 + 2.
    componentOf<QVComponentMove>(asset)->setEnabled(true, true);
    asset->body()->SetLinearVelocity({0.0f, 0.0f});
    frames(asset);
    EXPECT_FLOAT_EQ(asset->body()->GetLinearVelocity().x, 3.0f);
}

TEST_F(QVComponentMoveTest, TimeoutStopsOneUpdateAfterItRunsOut) {
    auto model = move("kEventStart");
    set(*model, "Timeout", 0.5f);
    TestAsset* asset = assetWith({model});
    auto* component = componentOf<QVComponentMove>(asset);
    // With a timeout of 0.5 and steps of 0.25, the time is used up after two updates and only a
    // stop is requested; the component switches off at the third update.
    asset->update(0.25f);
    EXPECT_TRUE(component->isEnabled());
    asset->update(0.25f);
    EXPECT_TRUE(component->isEnabled());
    EXPECT_TRUE(component->isStopRequested());
    asset->update(0.25f);
    EXPECT_FALSE(component->isEnabled());
}

TEST_F(QVComponentMoveTest, ContactsStartByTheAffectedAssetRule) {
    struct Case {
        const char* name;
        const char* rule;  // "id": the other asset's model id
        int ownerFlags;
        int otherFlags;
        bool starts;
    };
    // Negative rules name kinds of actor: -1 means any character or unit, -2 means characters only
    // and -3 means units only. Any other number is matched against the other asset's model id.
    // Text that is no number reads as 0 and matches nothing here, and an owner that is neither a
    // unit nor a character never starts.
    const Case cases[] = {
        {"any actor: a character", "-1", QVPObject::kUnit, QVPObject::kCharacter, true},
        {"any actor: a unit", "-1", QVPObject::kUnit, QVPObject::kUnit, true},
        {"any actor: not a power-up", "-1", QVPObject::kUnit, QVPObject::kPowerup, false},
        {"characters only: a character", "-2", QVPObject::kUnit, QVPObject::kCharacter, true},
        {"characters only: a unit", "-2", QVPObject::kUnit, QVPObject::kUnit, false},
        {"units only: a character", "-3", QVPObject::kCharacter, QVPObject::kCharacter, false},
        {"units only: a unit", "-3", QVPObject::kCharacter, QVPObject::kUnit, true},
        {"the other's asset id", "id", QVPObject::kUnit, QVPObject::kUnit, true},
        {"a text that is no number reads 0", "many", QVPObject::kUnit, QVPObject::kUnit, false},
        {"an owner that is no actor", "-1", QVPObject::kPowerup, QVPObject::kUnit, false},
    };
    for (const Case& c : cases) {
        TestAsset* other = TestAsset::create(placedAsset({100, 0}));
        other->setTypeFlags(c.otherFlags);
        auto model = move("kEventCollision");
        // For the id case, the rule is the id of the asset that the placed object uses.
        const std::string rule = c.rule == std::string("id") ? std::to_string(other->model()->getAsset()->id()) : c.rule;
        setText(*model, "Affected asset", rule);
        // The owner's type flags come from the case so that the rule for owners can be tested too.
        TestAsset* asset = assetWith({model}, c.ownerFlags);
        // The contact is raised by calling beginContact directly, with no fixture and no sensor
        // flag.
        asset->beginContact(other, nullptr, false);
        frames(asset);
        EXPECT_EQ(asset->components()[0]->isEnabled(), c.starts) << c.name;
        asset->leavePhysicsWorld();
    }
}

TEST_F(QVComponentMoveTest, StartingOneMoveStopsTheAssetsOtherMoves) {
    // Both moves belong to one asset. The first starts by itself at the first frame, and starting
    // the second with a press must stop it.
    TestAsset* asset = assetWith({move("kEventStart"), move("kButton-Dash-0")});
    frames(asset);
    EXPECT_TRUE(asset->components()[0]->isEnabled());
    press(control("Dash"));
    frames(asset);
    EXPECT_FALSE(asset->components()[0]->isEnabled());
    EXPECT_TRUE(asset->components()[1]->isEnabled());
}

TEST_F(QVComponentMoveTest, AnimationShowsWhileRunningAndTheOwnersDeathUndoesTheMove) {
    auto model = move("kEventStart");
    model->attributeAs<QVAttributeAnimation>("Animation")->setModel(animationWithImage());
    TestAsset* asset = assetWith({model});
    auto* component = componentOf<QVComponentMove>(asset);
    // The animation node exists from creation but stays hidden until the move runs.
    ASSERT_NE(component->animation(), nullptr);
    EXPECT_FALSE(component->animation()->isVisible());
    frames(asset);
    ASSERT_NE(asset->currentStateAnimation(), nullptr);
    // While the move runs, its node is the asset's current state animation.
    EXPECT_EQ(asset->currentStateAnimation()->node, component->animation());
    EXPECT_TRUE(component->animation()->isVisible());
    // Dying stops the move at once, with no frame in between: the state animation is cleared, the
    // node is hidden and physics becomes active again.
    asset->setState(QVPObject::kDying);
    EXPECT_FALSE(component->isEnabled());
    EXPECT_EQ(asset->currentStateAnimation(), nullptr);
    EXPECT_FALSE(component->animation()->isVisible());
    EXPECT_TRUE(asset->isPhysicsActive());
    // setEnabled(true) is ignored while the owner is dying.
    component->setEnabled(true);
    EXPECT_FALSE(component->isEnabled()) << "a dying owner starts nothing";
}

TEST_F(QVComponentMoveTest, ForcedSwitchButtonInvertsEverySwitchState) {
    auto model = move("kEventStart");
    set(*model, "Forced Switch Button", true);
    auto on = QVModel::makeModel<QVModelObjectButtonSwitch>("On");
    auto off = QVModel::makeModel<QVModelObjectButtonSwitch>("Off");
    // switchStates is a shared map keyed by switch model, so it is cleared at the end to keep
    // these states out of other tests.
    switchStates()[on] = true;
    switchStates()[off] = false;
    TestAsset* asset = assetWith({model});
    // Starting the forced-switch move flips each stored state once, so true becomes false and
    // false becomes true.
    frames(asset);
    EXPECT_FALSE(switchStates()[on]);
    EXPECT_TRUE(switchStates()[off]);
    switchStates().clear();
}
