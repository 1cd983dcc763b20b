/*
 * Tests the gatekeeper logic object, built through the asset factory from a gatekeeper model whose
 * "Passed Amount" each test sets. Test assets with chosen type flags are fed to beginContact, and
 * the tests check three things: the object's passes counter, the pending state left on each
 * visitor, and the log. Only plain character contacts raise the counter, and a contact that takes
 * it past the amount marks that visitor removed. A last test checks the physics body that
 * initPhysics builds.
 */
#include <gtest/gtest.h>

#include "ObjectTestSupport.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/gameplay/QVModelObjectGatekeeper.h"
#include "objects/QVPObjectAssetGatekeeper.h"
#include "support/LogCapture.h"

namespace {

class GatekeeperTest : public ObjectTest {
protected:
    // The dynamic_cast yields null if the factory builds some other object type for this model,
    // which the first test asserts against.
    QVPObjectAssetGatekeeper* gatekeeper(float passedAmount) {
        auto model = QVModel::makeModel<QVModelObjectGatekeeper>("Gatekeeper");
        model->attributeAs<QVAttributeFloat>("Passed Amount")->setValue(passedAmount, true);
        return dynamic_cast<QVPObjectAssetGatekeeper*>(QVPObjectAsset::create(model));
    }
    // Each visitor sits at the origin; its flags and character-part switch decide whether the
    // gatekeeper counts its contact.
    TestAsset* visitor(int flags, bool characterPart = false) {
        TestAsset* object = TestAsset::create(placedAsset({0, 0}));
        object->setTypeFlags(flags);
        object->setCharacterPart(characterPart);
        return object;
    }
};

}  // namespace

TEST_F(GatekeeperTest, TheContactBeyondThePassedAmountRemovesThatCharacter) {
    QVPObjectAssetGatekeeper* gate = gatekeeper(2.0f);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->typeFlags(), QVPObject::kLogic);
    EXPECT_EQ(gate->collisionKind(), 1);
    TestAsset* characters[] = {visitor(QVPObject::kCharacter), visitor(QVPObject::kCharacter),
                               visitor(QVPObject::kCharacter | QVPObject::kSpawnedCopy)};
    LogCapture log;
    // With an amount of 2, contacts one and two raise passes to 1 and 2 and leave those visitors
    // alone; the third raises it to 3, which exceeds 2, so that visitor alone becomes removed.
    // Each contact writes one log line.
    for (TestAsset* character : characters) gate->beginContact(character, nullptr, true);
    EXPECT_EQ(gate->passes(), 3);
    EXPECT_EQ(characters[0]->pendingState(), QVPObject::kNoPendingState);
    EXPECT_EQ(characters[1]->pendingState(), QVPObject::kNoPendingState);
    EXPECT_EQ(characters[2]->pendingState(), QVPObject::kRemoved) << "3 > 2, from another character";
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("gatekeeper begin contact"));
}

TEST_F(GatekeeperTest, OnlyCharactersCount) {
    QVPObjectAssetGatekeeper* gate = gatekeeper(0.0f);
    TestAsset* others[] = {visitor(QVPObject::kUnit), visitor(QVPObject::kPowerup), visitor(0),
                           visitor(QVPObject::kCharacter, true)};
    // The amount is 0, so any counted contact would already be beyond it; passes staying 0 shows
    // that units, powerups, unflagged objects and character parts are not counted.
    for (TestAsset* other : others) gate->beginContact(other, nullptr, true);
    // A null other object must be ignored without a crash.
    gate->beginContact(nullptr, nullptr, true);
    EXPECT_EQ(gate->passes(), 0);
    for (TestAsset* other : others) EXPECT_EQ(other->pendingState(), QVPObject::kNoPendingState);
}

TEST_F(GatekeeperTest, ItsBodyIsASensorWithoutGravity) {
    QVPObjectAssetGatekeeper* gate = gatekeeper(1.0f);
    gate->initPhysics(&world, false);
    ASSERT_NE(gate->body(), nullptr);
    EXPECT_EQ(gate->body()->GetType(), b2_dynamicBody);
    EXPECT_TRUE(gate->body()->GetFixtureList()->IsSensor());
    EXPECT_EQ(gate->body()->GetGravityScale(), 0.0f);
}
