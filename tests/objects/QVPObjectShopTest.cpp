/*
 * Tests the shop buttons: the factory's button kinds, coin prices and payments, one-time and
 * per-game offers, store completions, ad removal, rewarded offers, the refill countdown text and
 * when a powerup button is enabled. SetUp registers a "Shield" powerup. `offer` builds a purchase
 * button model with a fresh name that selects that powerup by id with quantity 3. Tests turn
 * models into nodes with `made` and then read the wallet, the inventory and the lock table.
 */
#include <gtest/gtest.h>

#include "model/QVAttributeString.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "objects/ButtonTestSupport.h"
#include "objects/QVPObjectButtonPowerup.h"
#include "objects/QVPObjectButtonPurchase.h"

namespace {

class ShopButtons : public ButtonKindTest {
protected:
    void SetUp() override {
        ButtonKindTest::SetUp();
        // Registered in SetUp so every offer can select it by its numeric id.
        powerup = registered<QVModelAssetPowerup>("Shield");
    }

    std::shared_ptr<QVModelObjectButtonPurchase> offer(const std::string& type, const std::string& method,
                                                       float price, bool buyAndUse = false) {
        // The counter gives each offer a distinct name; lock states are looked up by model name,
        // so offers must not share an entry.
        auto model = buttonModel<QVModelObjectButtonPurchase>("Offer" + std::to_string(++offers));
        setText(*model, "Type", type);
        setText(*model, "Purchase Method", method);
        setNumber(*model, "Price", price);
        setFlag(*model, "Buy And Use", buyAndUse);
        // The selection holds the id as decimal text; a name instead of an id gives no powerup, as
        // the last test shows.
        setText(*model, "Powerup Selection", std::to_string(powerup->id()));
        // Three is what each successful purchase adds to the inventory.
        setNumber(*model, "Quantity", 3.0f);
        return model;
    }

    std::shared_ptr<QVModelAssetPowerup> powerup;
    int offers = 0;
};

}  // namespace

TEST_F(ShopButtons, TheFactoryMakesEachShopButtonItsOwnKind) {
    auto powerupModel = buttonModel<QVModelObjectButtonPowerup>("Use");
    EXPECT_NE(made<QVPObjectButtonPowerup>(powerupModel), nullptr);
    EXPECT_NE(made<QVPObjectButtonPurchase>(offer("kPurchasePowerup", "kInGameCurrency", 1.0f)), nullptr);
}

TEST_F(ShopButtons, ACoinPurchaseComparesTheExactPriceAndPaysItsWholePart) {
    struct Case {
        float price;
        std::int32_t total, current;
        bool bought;
        std::int32_t totalAfter, currentAfter;
    };
    // Each case gives the wallet before and after. Price 100.5 against 100 coins fails because the
    // exact price is compared, while 0.5 and -5 succeed and take nothing. Price 30 from total 80
    // leaves 50; current ends at the smaller of its old value and the new total: 80 becomes 50,
    // but 20 stays 20.
    const Case cases[] = {
        {100.0f, 100, 100, true, 0, 0},   {100.5f, 100, 100, false, 100, 100},
        {30.0f, 80, 80, true, 50, 50},    {30.0f, 80, 20, true, 50, 20},
        {0.5f, 10, 10, true, 10, 10},     {-5.0f, 10, 10, true, 10, 10},
        {10.0f, 5, 5, false, 5, 5},
    };
    for (const Case& c : cases) {
        setWallet(c.total, c.current);
        // The inventory is reset so the 3-or-0 check reflects only this case's purchase.
        settings()->setInventoryCount(powerup, 0);
        auto* button = made<QVPObjectButtonPurchase>(offer("kPurchasePowerup", "kInGameCurrency", c.price));
        ASSERT_NE(button, nullptr);
        button->purchase();
        const QVCountCounter& coins = scoreRecord("").coins;
        EXPECT_EQ(coins.total, c.totalAfter) << c.price << " from " << c.total;
        EXPECT_EQ(coins.current, c.currentAfter) << c.price << " from " << c.total;
        EXPECT_EQ(settings()->getInventoryCount(powerup), c.bought ? 3 : 0) << c.price << " from " << c.total;
        if (c.bought) {
            // A successful purchase also stores a coin checkpoint holding the new current amount.
            ASSERT_TRUE(coins.checkpoint);
            EXPECT_EQ(coins.checkpoint->current, c.currentAfter);
        }
    }
}

TEST_F(ShopButtons, OneTimeOffersHideOnceBoughtAndPerGameOnesComeBackWithANewGame) {
    struct Case {
        const char* kind;
        bool backAfterNewGame;
    };
    // Both kinds hide once bought; only the per-game one is offered again after a new game.
    for (const Case& c : {Case{"kOneTimePurchase", false}, Case{"kPerGamePurchase", true}}) {
        setWallet(100, 100);
        auto model = offer("kPurchasePowerup", "kInGameCurrency", 10.0f);
        setText(*model, "One Time Purchase", c.kind);
        auto* button = made<QVPObjectButtonPurchase>(model);
        // The lock entry for this name has not been written yet, which still counts as available.
        EXPECT_TRUE(button->isEnabled()) << c.kind << ": an entry never written starts available";
        button->purchase();
        EXPECT_FALSE(button->isEnabled()) << c.kind;
        EXPECT_FALSE(button->isWantedVisible()) << c.kind;
        // In this table kUnlocked marks an offer already bought and kLocked one still for sale, as
        // the checks before and after the new game show.
        EXPECT_EQ(lockStateOf(model->name()), QVLockStateTable::kUnlocked) << c.kind;
        // Stands for the start of a new game: only per-game entries go back to kLocked.
        unlockPerGamePurchases();
        EXPECT_EQ(lockStateOf(model->name()) == QVLockStateTable::kLocked, c.backAfterNewGame) << c.kind;
        // A new node for the same model reads the lock state again.
        auto* again = made<QVPObjectButtonPurchase>(model);
        EXPECT_EQ(again->isEnabled(), c.backAfterNewGame) << c.kind;
    }
}

TEST_F(ShopButtons, AStoreCompletionForAnotherProductGrantsNothingAndKeepsTheOffer) {
    // An in-app offer for the store product "shield.pack"; its price is not used here.
    auto model = offer("kPurchasePowerup", "kInAppPurchase", 0.0f);
    setText(*model, "One Time Purchase", "kOneTimePurchase");
    model->attributeAs<QVAttributeString>("Store Identifier")->setValue("shield.pack", true);
    auto* button = made<QVPObjectButtonPurchase>(model);
    settings()->setInventoryCount(powerup, 0);
    // A completion naming another product grants nothing, and the offer stays enabled and kLocked.
    button->purchaseDidComplete("other.pack");
    EXPECT_EQ(settings()->getInventoryCount(powerup), 0);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(lockStateOf(model->name()), QVLockStateTable::kLocked);
    button->purchaseDidComplete("shield.pack");
    EXPECT_EQ(settings()->getInventoryCount(powerup), 3);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(ShopButtons, RemovingTheAdsNeedsBuyAndUseAndThenHidesEveryRemoveAdsOffer) {
    setWallet(50, 50);
    settings()->setAdsRemoved(false);
    // The ads stay on without Buy And Use, even though the purchase is made.
    made<QVPObjectButtonPurchase>(offer("kPurchaseRemoveAds", "kInGameCurrency", 10.0f, false))->purchase();
    EXPECT_FALSE(settings()->isAdsRemoved());
    made<QVPObjectButtonPurchase>(offer("kPurchaseRemoveAds", "kInGameCurrency", 10.0f, true))->purchase();
    EXPECT_TRUE(settings()->isAdsRemoved());
    // A different remove-ads model made after the removal is disabled and hidden from the start.
    auto* later = made<QVPObjectButtonPurchase>(offer("kPurchaseRemoveAds", "kInGameCurrency", 10.0f));
    EXPECT_FALSE(later->isEnabled());
    EXPECT_FALSE(later->isWantedVisible());
}

TEST_F(ShopButtons, RewardedOffersStayHiddenWithoutAVideo) {
    auto* button = made<QVPObjectButtonPurchase>(offer("kPurchasePowerup", "kRewardedVideos", 0.0f));
    EXPECT_TRUE(button->isRewarded());
    // Two updates are needed: the first finds no video and the second hides the button.
    button->update(0.0f);
    button->update(0.0f);
    EXPECT_FALSE(button->isVisible()) << "hidden from the update after the one that found no video";
}

TEST_F(ShopButtons, ARefillCountdownReadsAsHoursMinutesAndSeconds) {
    // Worked case: 3725 seconds is 1 hour (3600), 2 minutes (120) and 5 seconds, so "01:02:05";
    // 86399 is the last second before a full day.
    const std::pair<int, const char*> cases[] = {{3725, "01:02:05"}, {0, "00:00:00"}, {59, "00:00:59"}, {86399, "23:59:59"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(refillCountdownText(seconds), text) << seconds;
}

TEST_F(ShopButtons, APowerupButtonIsDisabledWhileItsInventoryIsEmpty) {
    auto model = buttonModel<QVModelObjectButtonPowerup>("Use");
    setText(*model, "Powerup Selection", std::to_string(powerup->id()));
    settings()->setInventoryCount(powerup, 0);
    auto* button = made<QVPObjectButtonPowerup>(model);
    ASSERT_NE(button->powerup(), nullptr);
    EXPECT_FALSE(button->isEnabled());
    settings()->setInventoryCount(powerup, 2);
    button->update(0.0f);
    EXPECT_TRUE(button->isEnabled());
    // Unlimited Use keeps the button enabled with an empty inventory.
    setFlag(*model, "Unlimited Use", true);
    settings()->setInventoryCount(powerup, 0);
    button->update(0.0f);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(ShopButtons, ForceActionOnPressActivatesOnThePressOnly) {
    for (bool force : {false, true}) {
        auto model = buttonModel<QVModelObjectButtonPowerup>("Use");
        setFlag(*model, "Force Action on Press", force);
        setFlag(*model, "Unlimited Use", true);
        auto* button = made<QVPObjectButtonPowerup>(model);
        int activations = 0;
        button->setCallback([&](engine::Ref*) { ++activations; });
        // With Force Action on Press the press itself activates. The later activate adds nothing,
        // so each setting ends with exactly one activation.
        button->selected();
        EXPECT_EQ(activations, force ? 1 : 0) << force;
        button->unselected();
        button->activate();
        EXPECT_EQ(activations, 1) << force;
    }
}

TEST_F(ShopButtons, ANonNumericPowerupSelectionMeansNoPowerup) {
    auto model = buttonModel<QVModelObjectButtonPowerup>("Use");
    setText(*model, "Powerup Selection", "Shield");
    EXPECT_EQ(made<QVPObjectButtonPowerup>(model)->powerup(), nullptr);
}
