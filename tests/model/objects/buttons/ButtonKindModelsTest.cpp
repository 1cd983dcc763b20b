/*
 * Checks the button model kinds made by their static create factories: their display names, their
 * place in the type hierarchy, their attribute defaults, and whether values set on one instance
 * survive clone(false, false). Most tests create a model, set attributes through typed accessors
 * or through attributeAs lookups by display name, then read the values back through the kind's
 * getters, either on the original or on a copy. The two record tests call installKeysFor before
 * building or reading a record, then send the record through throughBuffer or packRecord so that
 * unpack receives decoded msgpack data.
 */
#include <gtest/gtest.h>

#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/ComponentTestSupport.h"
#include "model/objects/QVIdText.h"
#include "model/objects/buttons/QVModelObjectButtonCharacterUnlock.h"
#include "model/objects/buttons/QVModelObjectButtonFacebook.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"
#include "model/objects/buttons/QVModelObjectButtonSoundControl.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "model/objects/buttons/QVModelObjectButtonUrl.h"
#include "model/objects/buttons/QVModelObjectLockButton.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/references/QVAttributeSprite.h"
#include "support/ControllerTest.h"

// Fixture with no members of its own; each TEST_F here inherits the setup and teardown of
// ControllerTest.
class ButtonKindModels : public ControllerTest {};

// idFromText reads digits from the start of the text and stops at the first non-digit, so "42abc"
// gives 42 and "abc42" gives 0. The " 7" case shows that leading whitespace is skipped, and
// 4294967295 shows that the largest uint32 value is read without wrapping.
TEST(IdText, ReadsTheLeadingUnsignedNumber) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"", 0}, {"42", 42}, {"42abc", 42}, {"abc42", 0}, {" 7", 7}, {"4294967295", 4294967295u},
    };
    // The text is printed in quotes on failure, so cases with a leading space or no characters
    // stay readable in the message.
    for (const auto& [text, id] : cases) EXPECT_EQ(idFromText(text), id) << '"' << text << '"';
}

// Names are checked only on fresh instances from create; the switch, URL and social page kinds are
// not covered by this test.
TEST_F(ButtonKindModels, FactoryNamesEachKind) {
    EXPECT_EQ(QVModelObjectButtonCharacterUnlock::create()->name(), "Single Unlock");
    EXPECT_EQ(QVModelObjectButtonPowerup::create()->name(), "Action Button");
    EXPECT_EQ(QVModelObjectButtonPurchase::create()->name(), "Purchase Button");
    EXPECT_EQ(QVModelObjectButtonSoundControl::create()->name(), "Audio Button");
    EXPECT_EQ(QVModelObjectLockButton::create()->name(), "Lock Button");
}

// The social page kind derives from the button and image types but not from the URL button type.
// The last line confirms that isKindOf does succeed for the URL type on its own instances, so the
// false result above is not a lookup that always fails.
TEST_F(ButtonKindModels, SocialPageButtonIsAButtonButNoLinkButton) {
    auto facebook = QVModelObjectButtonFacebook::create();
    EXPECT_TRUE(facebook->isKindOf(QVModelObjectButton::staticTypeId()));
    EXPECT_TRUE(facebook->isKindOf(QVModelObjectImage::staticTypeId()));
    EXPECT_FALSE(facebook->isKindOf(QVModelObjectButtonUrl::staticTypeId()));
    EXPECT_TRUE(QVModelObjectButtonUrl::create()->isKindOf(QVModelObjectButtonUrl::staticTypeId()));
}

// The copy's url() must be rebuilt under the kind's own attribute name and keep the value set on
// the original. The id is written through the generic attributeAs lookup and read back through the
// typed getter.
TEST_F(ButtonKindModels, SocialPageCopyKeepsItsAddressUnderTheNewName) {
    auto facebook = std::static_pointer_cast<QVModelObjectButtonFacebook>(QVModelObjectButtonFacebook::create());
    facebook->url()->setValue("https://example.org/page");
    facebook->attributeAs<QVAttributeString>("Facebook ID")->setValue("1234");
    // Every copy in these tests passes false for both clone arguments.
    auto copy = std::static_pointer_cast<QVModelObjectButtonFacebook>(facebook->clone(false, false));
    ASSERT_NE(copy->url(), nullptr);
    EXPECT_EQ(copy->url()->name(), "Facebook URL");
    EXPECT_EQ(copy->url()->value(), "https://example.org/page");
    EXPECT_EQ(copy->getFacebookId(), "1234");
}

// getPowerupId parses the text of the "Powerup Selection" attribute. It is 0 on a new button and
// 42 after "42" is set, and the copy reads the same number, so clone carries the selection text.
TEST_F(ButtonKindModels, PowerupIdIsReadFromTheSelectionText) {
    auto button = std::static_pointer_cast<QVModelObjectButtonPowerup>(QVModelObjectButtonPowerup::create());
    ASSERT_NE(button->powerupSelection(), nullptr) << "the power-up button has no \"Powerup Selection\"";
    EXPECT_EQ(button->getPowerupId(), 0u);
    button->powerupSelection()->setValue("42");
    EXPECT_EQ(button->getPowerupId(), 42u);
    auto copy = std::static_pointer_cast<QVModelObjectButtonPowerup>(button->clone(false, false));
    EXPECT_EQ(copy->getPowerupId(), 42u);
}

// A record whose "Action" entry holds a map with value "42" is unpacked into a fresh button, and
// the id stays 0. This shows that getPowerupId reads only the selection attribute and that
// "Action" data never reaches it.
TEST_F(ButtonKindModels, StoredActionIsNotReadAsThePowerupSelection) {
    auto written = QVModelObjectButtonPowerup::create();
    installKeysFor(*written, {"Action"});
    msgpack::zone zone;
    QVMessagePackMap action(zone);
    action.setString("value", "42");
    QVMessagePackMap record(zone);
    record.setMap("Action", action);
    // keep is passed to throughBuffer and holds the decoded object that unpack reads, so it must
    // outlive the call.
    msgpack::object_handle keep;
    auto button = std::static_pointer_cast<QVModelObjectButtonPowerup>(QVModelObjectButtonPowerup::create());
    button->unpack(throughBuffer(record, keep));
    EXPECT_EQ(button->getPowerupId(), 0u);
}

// isLayeringAboveCharacter compares the whole "Layering" text exactly. It is false by default,
// true for "kAboveCharacter", and false again once a trailing space is added, so no trimming takes
// place.
TEST_F(ButtonKindModels, PowerupLayeringIsAboveOnlyForItsOneText) {
    auto button = std::static_pointer_cast<QVModelObjectButtonPowerup>(QVModelObjectButtonPowerup::create());
    auto* layering = button->attributeAs<QVAttributeStringList>("Layering");
    EXPECT_FALSE(button->isLayeringAboveCharacter());
    layering->setValue("kAboveCharacter");
    EXPECT_TRUE(button->isLayeringAboveCharacter());
    layering->setValue("kAboveCharacter ");
    EXPECT_FALSE(button->isLayeringAboveCharacter());
}

// A new switch button starts with its "Action" set to kInputControllerActionButton. The ASSERT
// stops the test before dereferencing null if the base button lacks an attribute of that name.
TEST_F(ButtonKindModels, SwitchDrivesTheActionButton) {
    auto button = QVModelObjectButtonSwitch::create();
    auto* action = button->attributeAs<QVAttributeStringList>("Action");
    ASSERT_NE(action, nullptr) << "the button base has no \"Action\"";
    EXPECT_EQ(action->value(), "kInputControllerActionButton");
}

// getSceneId parses the scene text, giving 0 on a new button and 17 after "17" is set. The copy
// carries the scene, the unlock mode and the store identifier, while auto-follow stays false and
// no locked image is set by default.
TEST_F(ButtonKindModels, LockButtonReadsItsSceneAndKeepsItsTermsInACopy) {
    auto button = std::static_pointer_cast<QVModelObjectLockButton>(QVModelObjectLockButton::create());
    EXPECT_EQ(button->getSceneId(), 0u);
    button->scene()->setValue("17");
    button->attributeAs<QVAttributeStringList>("Unlock")->setValue("kUnlockPurchase");
    button->attributeAs<QVAttributeString>("Store Identifier")->setValue("com.example.level2");
    auto copy = std::static_pointer_cast<QVModelObjectLockButton>(button->clone(false, false));
    EXPECT_EQ(copy->getSceneId(), 17u);
    EXPECT_EQ(copy->getUnlock(), "kUnlockPurchase");
    EXPECT_EQ(copy->getStoreIdentifier(), "com.example.level2");
    EXPECT_FALSE(copy->getAutoFollow());
    EXPECT_EQ(copy->getLockedImage(), nullptr);
}

// A new purchase button has quantity 1, an empty type and no purchase-complete reference. Both the
// chosen purchase method and the quantity survive clone.
TEST_F(ButtonKindModels, PurchaseButtonReadsItsTerms) {
    auto button = std::static_pointer_cast<QVModelObjectButtonPurchase>(QVModelObjectButtonPurchase::create());
    EXPECT_FLOAT_EQ(button->getQuantity(), 1.0f);
    EXPECT_EQ(button->getType(), "");
    EXPECT_EQ(button->getPurchaseComplete(), nullptr);
    button->attributeAs<QVAttributeStringList>("Purchase Method")->setValue("kPerGamePurchase");
    auto copy = std::static_pointer_cast<QVModelObjectButtonPurchase>(button->clone(false, false));
    EXPECT_EQ(copy->getPurchaseMethod(), "kPerGamePurchase");
    EXPECT_FLOAT_EQ(copy->getQuantity(), 1.0f);
}

// The character name set on the original is read back from the copy, and show-when-selected
// defaults to false.
TEST_F(ButtonKindModels, CharacterUnlockReadsItsCharacter) {
    auto button = std::static_pointer_cast<QVModelObjectButtonCharacterUnlock>(
        QVModelObjectButtonCharacterUnlock::create());
    button->attributeAs<QVAttributeStringList>("Character")->setValue("Hero");
    auto copy = std::static_pointer_cast<QVModelObjectButtonCharacterUnlock>(button->clone(false, false));
    EXPECT_EQ(copy->getCharacter(), "Hero");
    EXPECT_FALSE(copy->getShowWhenSelected());
}

// The audio button's main image attribute is named "Sound is ON". Clone rebuilds it under that
// same name instead of leaving it null, and no selected image is set by default.
TEST_F(ButtonKindModels, SoundControlShowsItsOnImageAlsoInACopy) {
    auto button = std::static_pointer_cast<QVModelObjectButtonSoundControl>(QVModelObjectButtonSoundControl::create());
    ASSERT_NE(button->imageAttribute(), nullptr);
    EXPECT_EQ(button->imageAttribute()->name(), "Sound is ON");
    auto copy = std::static_pointer_cast<QVModelObjectButtonSoundControl>(button->clone(false, false));
    ASSERT_NE(copy->imageAttribute(), nullptr);
    EXPECT_EQ(copy->imageAttribute()->name(), "Sound is ON");
    EXPECT_EQ(copy->getImageSelected(), nullptr);
}

// Each of the eight kinds is viewed through the QVModelObjectButton base, so the checks cover the
// defaults from the base: keyboard key 0, touch blocking on, and a port whose name equals the
// model's name. className is printed so a failure names the kind.
TEST_F(ButtonKindModels, EveryKindStartsWithKeyZeroBlockingTouches) {
    const std::shared_ptr<QVModel> kinds[] = {
        QVModelObjectButtonCharacterUnlock::create(), QVModelObjectButtonFacebook::create(),
        QVModelObjectButtonPowerup::create(),         QVModelObjectButtonPurchase::create(),
        QVModelObjectButtonSoundControl::create(),    QVModelObjectButtonSwitch::create(),
        QVModelObjectButtonUrl::create(),             QVModelObjectLockButton::create(),
    };
    for (const auto& model : kinds) {
        auto button = std::static_pointer_cast<QVModelObjectButton>(model);
        EXPECT_EQ(button->getKeyboardKey(), 0) << model->className();
        EXPECT_TRUE(button->getBlockTouch()) << model->className();
        ASSERT_NE(button->getPort(), nullptr) << model->className();
        EXPECT_EQ(button->getPort()->name(), model->name());
    }
}

// A key value is set on a lock button's "Keyboard Key" attribute, packed into a record and
// unpacked into a fresh lock button, which must report the same value. The dynamic_cast check
// confirms the attribute really is a QVAttributeKey before the static_cast writes to it.
TEST_F(ButtonKindModels, KeyBindingGoesRoundTheRecordOfAKind) {
    auto written = std::static_pointer_cast<QVModelObjectLockButton>(QVModelObjectLockButton::create());
    auto* key = written->attribute("Keyboard Key");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(dynamic_cast<QVAttributeKey*>(key), nullptr);
    static_cast<QVAttributeKey*>(key)->setValue(0x01000000);
    installKeysFor(*written);
    PackedRecord record;
    packRecord(*written, record);
    auto read = std::static_pointer_cast<QVModelObjectLockButton>(QVModelObjectLockButton::create());
    read->unpack(record.map);
    EXPECT_EQ(read->getKeyboardKey(), 0x01000000);
}
