/*
 * Tests lock buttons and several other button kinds built from models. It covers the lock state
 * kept in a shared table, buying with wallet coins, auto follow and auto lock, setting a scene
 * destination, switch state that lasts across screens, and link buttons with empty addresses. The
 * fixture gives each lock model a fresh name, so table entries left by earlier cases never apply
 * to a new one. Tests that use the navigation or input controller singletons destroy them at the
 * end.
 */
#include <gtest/gtest.h>

#include "components/QVComponent.h"
#include "model/QVAttributeString.h"
#include "model/objects/buttons/QVModelObjectButtonFacebook.h"
#include "model/objects/buttons/QVModelObjectButtonRevokeConsent.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "model/objects/buttons/QVModelObjectButtonUrl.h"
#include "model/objects/buttons/QVModelObjectLockButton.h"
#include "objects/ButtonTestSupport.h"
#include "objects/QVPObjectButtonLinks.h"
#include "objects/QVPObjectButtonLock.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "screens/QVPInputController.h"
#include "screens/QVPNavigationController.h"
#include "support/LogCapture.h"

namespace {

class LockButtons : public ButtonKindTest {
protected:
    // Each call increments locks, so the names run World Two Lock 1, 2 and so on. The model
    // unlocks with in-game currency at the given price and carries the given auto flags.
    std::shared_ptr<QVModelObjectLockButton> lock(float price, bool autoFollow, bool autoLock) {
        auto model = buttonModel<QVModelObjectLockButton>("World Two Lock " + std::to_string(++locks));
        setText(*model, "Unlock", "kInGameCurrency");
        setNumber(*model, "Price", price);
        setFlag(*model, "Auto Follow", autoFollow);
        setFlag(*model, "Auto Lock", autoLock);
        return model;
    }
    int locks = 0;
};

}  // namespace

TEST_F(LockButtons, ANameWithoutEntryStartsLocked) {
    auto* button = made<QVPObjectButtonLock>(lock(10.0f, false, false));
    ASSERT_NE(button, nullptr);
    // A name with no entry in the lock table counts as locked. Without images the button still
    // gets an invisible 100 x 100 area.
    EXPECT_TRUE(button->isLocked());
    EXPECT_EQ(button->getNormalImage()->getContentSize(), engine::Size(100.0f, 100.0f))
        << "without images an invisible 100 x 100 area";
}

TEST_F(LockButtons, BuyingWithCoinsUnlocksAndAutoFollowLeadsOnAtOnce) {
    struct Case {
        float price;
        std::int32_t coins;
        bool autoFollow, autoLock;
        bool unlocked;
        int follows;
        bool lockedAfter;
    };
    // At price 50 with 100 coins, buying unlocks and leaves 50. At price 150 the button stays
    // locked, keeps all 100 coins and never calls back. Auto follow calls the callback once right
    // after buying, and auto lock leaves the entry locked again.
    const Case cases[] = {
        {50.0f, 100, false, false, true, 0, false}, {50.0f, 100, true, false, true, 1, false},
        {50.0f, 100, true, true, true, 1, true},    {150.0f, 100, true, false, false, 0, true},
    };
    for (const Case& c : cases) {
        setWallet(c.coins, c.coins);
        auto model = lock(c.price, c.autoFollow, c.autoLock);
        auto* button = made<QVPObjectButtonLock>(model);
        int follows = 0;
        button->setCallback([&](engine::Ref*) { ++follows; });
        button->activate();
        // The expected total subtracts a fixed 50, which matches because every unlocking case
        // costs 50.
        EXPECT_EQ(scoreRecord("").coins.total, c.unlocked ? c.coins - 50 : c.coins) << c.price;
        EXPECT_EQ(follows, c.follows) << c.price << c.autoFollow;
        EXPECT_EQ(lockStateOf(model->name()) == QVLockStateTable::kLocked, c.lockedAfter) << c.autoLock;
    }
}

TEST_F(LockButtons, AnUnlockedButtonSetsItsDestinationAndAutoLockLocksItAgain) {
    auto model = lock(0.0f, false, true);
    setText(*model, "Destination", "kSceneDestination");
    setText(*model, "Scene", "42");
    // The entry is set to unlocked before the button is made, so the button starts unlocked.
    lockStateOf(model->name()) = QVLockStateTable::kUnlocked;
    auto* button = made<QVPObjectButtonLock>(model);
    EXPECT_FALSE(button->isLocked());
    // Activation parses the scene text 42 into destination id 42.
    button->activate();
    EXPECT_EQ(QVPNavigationController::getInstance()->getDestinationId(), 42);
    // Auto lock is seen only after the next update, not at activation itself.
    button->update(0.0f);
    EXPECT_TRUE(button->isLocked());
    setText(*model, "Scene", "Forest");
    // Unlocks the entry again, so that the second activation reaches the destination step with the
    // new scene text.
    lockStateOf(model->name()) = QVLockStateTable::kUnlocked;
    button->update(0.0f);
    button->activate();
    EXPECT_EQ(QVPNavigationController::getInstance()->getDestinationId(), 0) << "a text that is no number reads as 0";
    QVPNavigationController::destroyInstance();
}

TEST_F(LockButtons, TheLockStateListenersBindTheEntriesAgain) {
    auto model = lock(0.0f, false, false);
    auto* button = made<QVPObjectButtonLock>(model);
    lockStateOf(model->name()) = QVLockStateTable::kUnlocked;
    // Changing the entry and then notifying the table's listeners is what the test expects the
    // already-built button to follow.
    QVLockStateTable::shared().notifyListeners();
    EXPECT_FALSE(button->isLocked());
}

TEST_F(LockButtons, ASwitchStartsOnAndKeepsItsStateAcrossScreensUntilANewGame) {
    auto model = buttonModel<QVModelObjectButtonSwitch>("Sound Switch");
    std::vector<int> heard;
    QVPInputController* input = QVPInputController::getInstance();
    auto* listener = new QVComponent();
    // A listener is registered for actions 11 and 12. The heard list records the order in which
    // the switch sends them.
    for (int action : {11, 12})
        input->addKeyListener(action, listener, [&heard, action](engine::Node*) { heard.push_back(action); }, 0);
    auto* first = made<QVPObjectButtonSwitch>(model);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isOn());
    // One press and release toggles the switch from on to off.
    first->selected();
    first->unselected();
    EXPECT_FALSE(first->isOn());
    auto* second = made<QVPObjectButtonSwitch>(model);
    EXPECT_FALSE(second->isOn()) << "the state outlives the screen";
    second->selected();
    EXPECT_TRUE(second->isOn());
    // Turning off sent 12 and turning back on sent 11, in that order.
    EXPECT_EQ(heard, (std::vector<int>{12, 11}));
    // Clearing the saved switch states makes a newly built switch start on again.
    switchStates().clear();
    EXPECT_TRUE(made<QVPObjectButtonSwitch>(model)->isOn());
    QVPInputController::destroyInstance();
    listener->release();
}

TEST_F(LockButtons, LinkButtonsLogEmptyAddressesAndSkipTheButtonsOwnActivation) {
    auto url = buttonModel<QVModelObjectButtonUrl>("Site");
    auto facebook = buttonModel<QVModelObjectButtonFacebook>("Page");
    auto* urlButton = made<QVPObjectButtonUrl>(url);
    auto* pageButton = made<QVPObjectButtonFacebook>(facebook);
    ASSERT_NE(urlButton, nullptr);
    ASSERT_NE(pageButton, nullptr);
    // The revoke-consent button only has to be built from its model.
    EXPECT_NE(made<QVPObjectButtonRevokeConsent>(buttonModel<QVModelObjectButtonRevokeConsent>("Consent")), nullptr);
    int activations = 0;
    urlButton->setCallback([&](engine::Ref*) { ++activations; });
    LogCapture log;
    urlButton->activate();
    pageButton->activate();
    EXPECT_TRUE(log.contains("Button URL is empty"));
    EXPECT_TRUE(log.contains("Facebook button URL and ID is empty"));
    // Even with an empty address, the URL button's own callback is not called on activation. The
    // empty address is logged instead.
    EXPECT_EQ(activations, 0);
}
