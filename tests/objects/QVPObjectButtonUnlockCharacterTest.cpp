/*
 * Checks the unlock button for a character on the screen, driven through a test fixture that
 * registers character assets, builds button models and sets the wallet. Each test registers
 * characters in order, so the first is index 0 and later ones follow. A button finds its character
 * from the id text in its "Character" attribute. It then walks locked, unlocked and selected
 * states across `update` and `activate` calls. Completions for web links and store purchases
 * unlock only the character they belong to.
 */
#include <gtest/gtest.h>

#include "model/QVAttributeString.h"
#include "model/objects/buttons/QVModelObjectButtonCharacterUnlock.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "objects/ButtonTestSupport.h"
#include "objects/QVPObjectButtonUnlockCharacter.h"

namespace {

// Fixture that numbers each registered hero so names stay distinct and the registration order sets
// the character index.
class CharacterUnlockButtons : public ButtonKindTest {
protected:
    // Registers the next character with the given purchase method and price; the first call in a
    // test becomes index 0.
    std::shared_ptr<QVModelAssetCharacter> hero(const std::string& method, float price) {
        auto made = registered<QVModelAssetCharacter>("Hero" + std::to_string(++heroes));
        setText(*made, "Purchase Method", method);
        setNumber(*made, "Price", price);
        return made;
    }
    // Builds an unlock button whose "Character" text is the given string, which the tests fill
    // with a character id.
    QVPObjectButtonUnlockCharacter* buttonFor(const std::string& character) {
        auto model = buttonModel<QVModelObjectButtonCharacterUnlock>("Unlock " + character);
        setText(*model, "Character", character);
        return made<QVPObjectButtonUnlockCharacter>(model);
    }
    int heroes = 0;
};

}  // namespace

// With 40 coins, the second hero costs 30 and starts locked because only character 0 has been
// unlocked.
TEST_F(CharacterUnlockButtons, PressesUnlockThenSelectThroughTheThreeStates) {
    hero("kInGameCurrency", 0.0f);
    auto second = hero("kInGameCurrency", 30.0f);
    setWallet(40, 40);
    settings()->unlockCharacter(0);
    auto* button = buttonFor(std::to_string(second->id()));
    ASSERT_NE(button, nullptr);
    // The button maps the second hero's id to its list position, 1.
    EXPECT_EQ(button->characterIndex(), 1);
    button->update(0.0f);
    EXPECT_EQ(button->state(), QVPObjectButtonUnlockCharacter::kLocked);
    button->activate();
    EXPECT_TRUE(settings()->isCharacterUnlocked(1));
    // Paying the price of 30 leaves a coin total of 10.
    EXPECT_EQ(scoreRecord("").coins.total, 10);
    // Selecting character 0 first means the next update sees character 1 as unlocked but not
    // selected.
    settings()->setSelectedCharacter(0);
    button->update(0.0f);
    EXPECT_EQ(button->state(), QVPObjectButtonUnlockCharacter::kUnlocked);
    button->activate();
    EXPECT_EQ(button->state(), QVPObjectButtonUnlockCharacter::kSelected);
    EXPECT_EQ(settings()->getSelectedCharacter(), 1);
}

// The web-link unlock counts updates after activation: nine leave the character locked and the
// tenth unlocks it.
TEST_F(CharacterUnlockButtons, AWebLinkUnlocksOnTheTenthUpdateEvenWithoutALink) {
    hero("kInGameCurrency", 0.0f);
    auto linked = hero("kWebLink", 0.0f);
    auto* button = buttonFor(std::to_string(linked->id()));
    button->update(0.0f);
    button->activate();
    for (int i = 0; i < 9; ++i) button->update(0.0f);
    EXPECT_FALSE(settings()->isCharacterUnlocked(1));
    button->update(0.0f);
    EXPECT_TRUE(settings()->isCharacterUnlocked(1));
}

// The sold character comes second: the first character is always playable.
TEST_F(CharacterUnlockButtons, AStoreCompletionUnlocksOnlyForItsOwnProduct) {
    hero("kInGameCurrency", 0.0f);
    auto sold = hero("kInAppPurchase", 0.0f);
    sold->attributeAs<QVAttributeString>("Store Identifier")->setValue("hero.one", true);
    auto* button = buttonFor(std::to_string(sold->id()));
    // A completion for a different store identifier must leave the character locked.
    button->purchaseDidComplete("another.hero");
    EXPECT_FALSE(settings()->isCharacterUnlocked(1)) << "another product grants nothing";
    button->purchaseDidComplete("hero.one");
    EXPECT_TRUE(settings()->isCharacterUnlocked(1));
}

TEST_F(CharacterUnlockButtons, ACharacterThatNamesNoCharacterDoesNothing) {
    hero("kInGameCurrency", 0.0f);
    // None of these texts is the id of a registered character: a plain name, an empty text and a
    // number no character has.
    for (const char* text : {"Hero", "", "999999"}) {
        auto* button = buttonFor(text);
        ASSERT_NE(button, nullptr) << text;
        EXPECT_EQ(button->character(), nullptr) << text;
        int activations = 0;
        // Counts callback calls, so the test can show that activating a button with no character
        // reaches no callback.
        button->setCallback([&](engine::Ref*) { ++activations; });
        button->activate();
        button->update(0.0f);
        EXPECT_EQ(activations, 0) << text;
        EXPECT_EQ(button->state(), QVPObjectButtonUnlockCharacter::kUnknown) << text;
    }
}
