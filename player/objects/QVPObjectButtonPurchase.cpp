/*
 * A shop purchase button configured by string attributes on its model. setModel resolves the
 * power-up for power-up offers. It also hides remove-ads offers once ads are removed, notes
 * whether the price is a rewarded video, hides one-time offers already bought, and creates the
 * completion sound. purchase() handles purchases made inside the game: it charges coins first,
 * then grants. Store completions arrive at purchaseDidComplete. purchase() also calls it with
 * kNonStorePurchase for remove-ads offers bought and used at once. An unlocked lock-state entry
 * means "bought". unlockPerGamePurchases sets per-game entries back to locked so those offers
 * appear again.
 */
#include "objects/QVPObjectButtonPurchase.h"

#include "app/QVCoinPayment.h"
#include "app/QVAdController.h"
#include "app/QVPSettingsController.h"
#include "app/QVScoreRecord.h"
#include "app/QVSound.h"
#include "base/QVNumericConversion.h"
#include "base/debugLog.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVIdText.h"
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreen.h"
#include "screens/QVPScreenUi.h"
#include "screens/QVPScreenUiController.h"

namespace {

// String values of the model's type, offer, method and power-up-type attributes. Any other value
// takes no branch of its own.
constexpr const char* kPowerupType = "kPurchasePowerup";
constexpr const char* kRemoveAdsType = "kPurchaseRemoveAds";
constexpr const char* kRegularOffer = "kDefault";
constexpr const char* kPerGameOffer = "kPerGamePurchase";
constexpr const char* kCoinMethod = "kInGameCurrency";
constexpr const char* kRewardedMethod = "kRewardedVideos";
constexpr const char* kCoinPowerup = "kPowerupCoin";

QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }

// Null when the running scene is not a QVPScreen; the callers then skip in-world effects.
QVPScreen* runningWorld() { return dynamic_cast<QVPScreen*>(QVPScreen::runningScreenScene()); }

template <class Counter>
void credit(Counter& counter, std::int32_t amount) {
    // Each amount is added to both the total and the current value, and best follows current
    // upward. For total 100, current 20, best 25 and amount 10, the result is total 110, current
    // 30, best 30.
    counter.total += amount;
    counter.current += amount;
    if (counter.current > counter.best) counter.best = counter.current;
}

}  // namespace

QVPObjectButtonPurchase::QVPObjectButtonPurchase() {
    // Keyed by this so the destructor can drop the listener.
    QVLockStateTable::shared().addListener(this, [this] { refreshLockState(); });
}

QVPObjectButtonPurchase::~QVPObjectButtonPurchase() {
    QVLockStateTable::shared().removeListeners(this);
    // If the sound was destroyed first, its callback has already nulled the pointer, so this
    // delete does nothing.
    delete completionSound_;
}

std::shared_ptr<QVModelObjectButtonPurchase> QVPObjectButtonPurchase::purchaseModel() const {
    return modelCast<QVModelObjectButtonPurchase>(model());
}

float QVPObjectButtonPurchase::price() const {
    auto button = purchaseModel();
    return button ? button->getPrice() : 0.0f;
}

// Any value other than kDefault counts as one-time, the per-game offers included. This needs a
// purchase model to be set.
bool QVPObjectButtonPurchase::isOneTimeOffer() const { return purchaseModel()->getOneTimePurchase() != kRegularOffer; }

void QVPObjectButtonPurchase::setModel(const std::shared_ptr<QVModelObjectButton>& model) {
    QVPObjectButton::setModel(model);
    auto button = purchaseModel();
    if (!button) return;
    if (button->getType() == kPowerupType)
        powerup_ = QVModelController::shared()->getModelById<QVModelAssetPowerup>(
            idFromText(button->powerupSelection()->value()));
    if (button->getType() == kRemoveAdsType && settings()->isAdsRemoved()) {
        setVisible(false);
        setEnabled(false);
    }
    rewarded_ = button->getPurchaseMethod() == kRewardedMethod;
    // Only one-time offers with an interval of at most 1 are hidden at load once their entry is
    // unlocked.
    if (isOneTimeOffer() && button->getInterval() <= 1.0f) {
        refreshLockState();
        if (lockState_ && *lockState_ == QVLockStateTable::kUnlocked) {
            setVisible(false);
            setEnabled(false);
        }
    }
    if (auto sound = button->getPurchaseComplete()) {
        completionSound_ = new QVSound(sound, 0);
        // Clears the field when the sound is destroyed elsewhere, so later plays and the
        // destructor skip it.
        completionSound_->setOnDestroyed([this] { completionSound_ = nullptr; });
    }
}

void QVPObjectButtonPurchase::refreshLockState() {
    lockState_ = model() ? &lockStateOf(model()->name()) : nullptr;
}

void QVPObjectButtonPurchase::update(float dt) {
    QVPObjectButton::update(dt);
    auto button = purchaseModel();
    // A disabled button keeps its visibility as it is, so a bought or removed offer stays hidden.
    if (!button || !isEnabled()) return;
    if (rewarded_) {
        // A rewarded offer hides while no video is ready or its model says it is unavailable. When
        // it is shown, the threshold check below still decides.
        if (!QVAdController::getInstance()->isRewardedVideoAvailable() || !button->isAvailable()) {
            setVisible(false);
            return;
        }
        setVisible(true);
    }
    // An offer with a threshold goes once the run has come that far.
    const float threshold = button->getVisibilityThreshold();
    if (threshold > 0.0f && QVPNavigationController::getInstance()->currentScreenScene())
        setVisible(threshold > currentScoreRecord().distance.current);
    else
        setVisible(true);
}

void QVPObjectButtonPurchase::purchase() {
    auto button = purchaseModel();
    if (!button) return;
    // Coins are charged before anything is granted; a failed payment returns with nothing changed.
    // Other methods charge nothing here.
    if (button->getPurchaseMethod() == kCoinMethod && !payWithCoins(price())) return;
    // Buy-and-use applies a power-up only inside a running world. A remove-ads offer goes through
    // purchaseDidComplete with the non-store id, so the sound plays once, below.
    if (button->getBuyAndUse()) {
        QVPScreen* world = runningWorld();
        if (button->getType() == kPowerupType && world) world->applyPowerupAsset(powerup_, true);
        if (button->getType() == kRemoveAdsType) purchaseDidComplete(kNonStorePurchase);
    } else {
        // Otherwise the quantity goes into the inventory; without a power-up nothing is added.
        addToInventory();
    }
    if (isOneTimeOffer()) markBought();
    settings()->save();
    playCompletionSound();
    // No interstitial follows the video at once.
    if (rewarded_)
        for (const auto& screen : QVModelController::shared()->getModels<QVModelScreen>()) screen->interstitialCounter = 0;
    auto* screen = dynamic_cast<QVPScreenUi*>(QVPNavigationController::getInstance()->currentScreen());
    // When the current screen is a UI screen, it refreshes its unlock-character button.
    if (screen) screen->refreshUnlockCharacterButton();
}

void QVPObjectButtonPurchase::purchaseDidComplete(const std::string& productId) {
    auto button = purchaseModel();
    if (!button) return;
    debugLog("[QVPObjectButtonPurchase] purchase did comlete: %s", productId.c_str());
    // Only a completion for this button's own product grants anything; remove-ads is granted by any.
    const bool removeAds = button->getType() == kRemoveAdsType;
    const bool ownProduct = productId == button->getStoreIdentifier();
    // A completion for some other product is ignored, unless this is a remove-ads button.
    if (!removeAds && !ownProduct) return;
    if (isOneTimeOffer()) markBought();
    if (button->getType() == kPowerupType) {
        // Outside a world, a buy-and-use power-up still grants the coin rewards of a coin
        // power-up.
        if (!button->getBuyAndUse())
            addToInventory();
        else if (QVPScreen* world = runningWorld())
            world->applyPowerupAsset(powerup_, true);
        else
            grantCoinPowerup();
    }
    if (removeAds) {
        settings()->setAdsRemoved(true);
        setEnabled(false);
        setVisible(false);
        if (QVPScreen* screen = QVPScreenUiController::getInstance()->currentUi()) screen->hideRemoveAdsButtons();
    }
    settings()->save();
    // In-game purchases play the sound in purchase() instead, so it is never played twice.
    if (productId != kNonStorePurchase) playCompletionSound();
}

void QVPObjectButtonPurchase::markBought() {
    if (lockState_) *lockState_ = QVLockStateTable::kUnlocked;
    setVisible(false);
    setEnabled(false);
}

void QVPObjectButtonPurchase::addToInventory() {
    if (!powerup_) return;
    // The quantity is added as a float; count 3 plus quantity 2 stores 5.
    const float count = static_cast<float>(settings()->getInventoryCount(powerup_)) + purchaseModel()->getQuantity();
    settings()->setInventoryCount(powerup_, saturatingCast<std::int32_t>(count));
}

// Outside a world a coin power-up pays its rewards straight into the global record.
void QVPObjectButtonPurchase::grantCoinPowerup() {
    if (!powerup_ || powerup_->getPowerupType() != kCoinPowerup) return;
    // The global record, as opposed to a world's own record.
    QVScoreRecord& global = scoreRecord("");
    credit(global.coins, powerup_->getRewardCoins());
    credit(global.points, powerup_->getRewardPoints());
}

void QVPObjectButtonPurchase::playCompletionSound() {
    if (completionSound_) completionSound_->play(false, false);
}

void unlockPerGamePurchases() {
    for (const auto& button : QVModelController::shared()->getModels<QVModelObjectButtonPurchase>())
        if (button->getOneTimePurchase() == kPerGameOffer) lockStateOf(button->name()) = QVLockStateTable::kLocked;
}
