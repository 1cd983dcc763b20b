/*
 * Checks the character selector strip, which shows every registered character side by side, spaced
 * by the model's spread of 100 points and centred at (568, 320). The fixture registers characters
 * in order and creates strips that stay retained until teardown. It also turns screen x offsets
 * into taps and drags. The tests cover how the scroll offset settles, how taps and drags move it,
 * and how coin, web-link and store unlocks change the shared settings and coin total. They also
 * cover the one-time suggestion of an affordable character and a stored selection outside the
 * list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/QVScoreRecord.h"
#include "engine/base/Touch.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/controls/QVModelObjectCharacterSelector.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "objects/QVPObjectCharacterSelector.h"
#include "screens/ScreenTestSupport.h"
#include "support/LogCapture.h"

namespace {

// Fixture holding the selector model and every strip it creates, so teardown can release them.
class Selector : public ScreenTest {
protected:
    // The score table is cleared on both setup and teardown so coin totals never carry over
    // between tests.
    void SetUp() override {
        ScreenTest::SetUp();
        scoreTable().clear();
        model = registered<QVModelObjectCharacterSelector>("Selector");
        model->spread()->setValue(100.0f, true);
        model->setPosition({568, 320});
        model->setScale({6, 2});
    }
    void TearDown() override {
        // Balances the retain taken in `selector()` for each strip created during the test.
        for (QVPObjectCharacterSelector* selector : kept) selector->release();
        scoreTable().clear();
        ScreenTest::TearDown();
    }

    std::shared_ptr<QVModelAssetCharacter> character(const std::string& method, float price) {
        auto made = registered<QVModelAssetCharacter>("Hero" + std::to_string(++characters));
        made->attributeAs<QVAttributeStringList>("Purchase Method")->setValue(method, true);
        made->attributeAs<QVAttributeFloat>("Price")->setValue(price, true);
        return made;
    }

    // Creates a strip from the shared model and retains it, so it outlives the autorelease that
    // `create` returns it under.
    QVPObjectCharacterSelector* selector() {
        QVPObjectCharacterSelector* made = QVPObjectCharacterSelector::create(model);
        made->retain();
        kept.push_back(made);
        return made;
    }

    // The touch is autoreleased, so callers never delete it.
    static engine::Touch* touchAt(engine::Vec2 point) {
        auto* touch = new engine::Touch();
        touch->autorelease();
        touch->setTouchInfo(0, point);
        return touch;
    }

    // Taps at x points right of the strip centre; the touch ends only when the strip claimed its
    // start.
    static void tap(QVPObjectCharacterSelector* selector, float x) {
        engine::Touch* touch = touchAt({568.0f + x, 320.0f});
        if (selector->touchBegan(touch, nullptr)) selector->touchEnded(touch, nullptr);
    }

    static QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }

    std::shared_ptr<QVModelObjectCharacterSelector> model;
    std::vector<QVPObjectCharacterSelector*> kept;
    int characters = 0;
};

}  // namespace

TEST_F(Selector, LeftAloneTheStripSettlesWithTheCurrentCharacterInTheMiddle) {
    for (int i = 0; i < 3; ++i) character("kInGameCurrency", 10.0f);
    settings()->unlockCharacter(1);
    settings()->setSelectedCharacter(1);
    QVPObjectCharacterSelector* strip = selector();
    EXPECT_EQ(strip->currentIndex(), 1);
    // 200 frames of 1/60 s give the offset time to settle on its target.
    for (int i = 0; i < 200; ++i) strip->update(1.0f / 60.0f);
    // The offset is minus the spread times the current index: index 1 with spread 100 gives −100.
    EXPECT_NEAR(strip->displayedOffset(), -100.0f, 0.01f) << "character 0 at -100, 1 at 0, 2 at 100";
}

TEST_F(Selector, TapsMoveToTheNeighbourTheyHit) {
    for (int i = 0; i < 3; ++i) character("kInGameCurrency", 10.0f);
    // From character 1 at the centre, a tap at +60 lands nearer character 2 and one at −60 nearer
    // 0. A tap at +40 stays on 1, and taps at ±160 lie past the neighbours, so the index stays 1.
    const std::pair<float, int> cases[] = {{60.0f, 2}, {40.0f, 1}, {-60.0f, 0}, {160.0f, 1}, {-160.0f, 1}};
    for (const auto& [x, expected] : cases) {
        settings()->setSelectedCharacter(1);
        QVPObjectCharacterSelector* strip = selector();
        ASSERT_EQ(strip->currentIndex(), 1);
        tap(strip, x);
        EXPECT_EQ(strip->currentIndex(), expected) << "tap at " << x;
    }
}

TEST_F(Selector, ADragAddsTheMovementAndFlingsAtMostFiftyPointsAFrame) {
    for (int i = 0; i < 3; ++i) character("kInGameCurrency", 10.0f);
    // The target offset moves by 1.2 times the drag. The velocity is that same product capped at
    // 50: a move of 10 gives 12, while ±60 gives ±72, cut to ±50.
    const std::pair<float, float> cases[] = {{10.0f, 12.0f}, {60.0f, 50.0f}, {-60.0f, -50.0f}};
    for (const auto& [move, velocity] : cases) {
        QVPObjectCharacterSelector* strip = selector();
        const float before = strip->targetOffset();
        engine::Touch* touch = touchAt({568, 320});
        ASSERT_TRUE(strip->touchBegan(touch, nullptr));
        touch->moveTo({568.0f + move, 320.0f});
        strip->touchMoved(touch, nullptr);
        EXPECT_TRUE(strip->isDragging());
        EXPECT_FLOAT_EQ(strip->targetOffset() - before, move * 1.2f) << move;
        EXPECT_FLOAT_EQ(strip->scrollVelocity(), velocity) << move;
        strip->touchEnded(touch, nullptr);
        EXPECT_FALSE(strip->isDragging());
    }
}

TEST_F(Selector, CoinUnlocksCompareTheExactPrice) {
    struct Case {
        float price;
        bool unlocked;
        std::int32_t totalAfter;
    };
    // A price of 100 exactly equal to 100 coins unlocks and empties the total; 100.5 falls short
    // and leaves 100; a price of 0 unlocks without spending.
    for (const Case& c : {Case{100.0f, true, 0}, Case{100.5f, false, 100}, Case{0.0f, true, 100}}) {
        scoreTable().clear();
        scoreRecord("").coins.total = 100;
        character("kInGameCurrency", c.price);
        // `characters` keeps counting across cases, so the character just added is always the last
        // index.
        const int index = characters - 1;
        QVPObjectCharacterSelector* strip = selector();
        LogCapture log;
        strip->unlock(index);
        EXPECT_EQ(settings()->isCharacterUnlocked(static_cast<std::uint32_t>(index)), c.unlocked) << c.price;
        EXPECT_EQ(scoreRecord("").coins.total, c.totalAfter) << c.price;
        // A failed coin unlock writes this log line, matched as the code spells it.
        EXPECT_EQ(log.contains("not enought coins to unlock"), !c.unlocked) << c.price;
        if (c.unlocked) {
            EXPECT_EQ(settings()->getSelectedCharacter(), index);
        }
    }
}

TEST_F(Selector, AWebLinkUnlockCompletesOnTheTenthUpdateForTheCharacterAskedFor) {
    character("kInGameCurrency", 0.0f);
    character("kWebLink", 0.0f);
    settings()->unlockCharacter(0);
    QVPObjectCharacterSelector* strip = selector();
    strip->unlock(1);
    // Moving the strip to character 0 after asking for 1 shows that the completion targets the
    // index asked for.
    strip->setCurrentIndex(0);
    for (int i = 0; i < 9; ++i) strip->update(0.0f);
    EXPECT_FALSE(settings()->isCharacterUnlocked(1));
    strip->update(0.0f);
    EXPECT_TRUE(settings()->isCharacterUnlocked(1)) << "the character asked for, not the current one";
    EXPECT_EQ(settings()->getSelectedCharacter(), 1);
}

TEST_F(Selector, AStoreCompletionUnlocksTheCharacterOfThatProduct) {
    character("kInGameCurrency", 0.0f);
    auto bought = character("kInAppPurchase", 0.0f);
    bought->attributeAs<QVAttributeString>("Store Identifier")->setValue("hero.two", true);
    settings()->unlockCharacter(0);
    QVPObjectCharacterSelector* strip = selector();
    strip->purchaseDidComplete("hero.two");
    EXPECT_TRUE(settings()->isCharacterUnlocked(1));
    // A store completion unlocks the product's character without moving the strip.
    EXPECT_EQ(strip->currentIndex(), 0);
}

// With 100 coins, character 1 at 500 is too dear and character 0 is already unlocked, so character
// 2 at 50 is the suggestion.
TEST_F(Selector, TheSuggestionPicksAnAffordableLockedCharacterUntilItIsUsed) {
    character("kInGameCurrency", 0.0f);
    character("kInGameCurrency", 500.0f);
    character("kInGameCurrency", 50.0f);
    settings()->unlockCharacter(0);
    scoreRecord("").coins.total = 100;
    QVPObjectCharacterSelector* strip = selector();
    EXPECT_EQ(strip->suggestedIndex(), 2) << "the only locked character the coins pay for";
    strip->suggestionPressed(nullptr);
    EXPECT_TRUE(settings()->isCharacterUnlocked(2));
    EXPECT_EQ(strip->suggestedIndex(), QVPObjectCharacterSelector::kSuggestionUsed);
    // After use, the suggestion stays spent even when more coins would make other characters
    // affordable.
    scoreRecord("").coins.total = 1000;
    strip->update(0.0f);
    EXPECT_EQ(strip->suggestedIndex(), QVPObjectCharacterSelector::kSuggestionUsed);
}

TEST_F(Selector, AStoredSelectionBeyondTheListLeavesTheStripOnTheFirstCharacterUnselected) {
    character("kInGameCurrency", 0.0f);
    settings()->unlockCharacter(0);
    // Index 7 lies past the single registered character; the strip falls back to 0 but leaves the
    // stored selection as it is.
    settings()->setSelectedCharacter(7);
    QVPObjectCharacterSelector* strip = selector();
    strip->update(0.0f);
    EXPECT_EQ(strip->currentIndex(), 0);
    EXPECT_EQ(settings()->getSelectedCharacter(), 7);
    // Out-of-range indexes on both sides are passed to `unlock`, and the test only requires that
    // the calls complete.
    strip->unlock(7);
    strip->unlock(-1);
}
