/*
 * A lock button holds a pointer into the shared lock-state table, plus a cached copy in locked_.
 * When the table's listener fires, the pointer is bound again and the images are redrawn. update()
 * also compares the entry with the copy every frame, so a write made elsewhere swaps the images
 * once. While locked, a press buys the unlock. Coin unlocks complete at once; store unlocks come
 * back through purchaseDidComplete as the store delegate. While unlocked, a press sets the
 * navigation destination and may lock the entry again. After an unlock, purchaseDidComplete either
 * saves or, with auto follow, activates again through the unlocked branch.
 */
#include "objects/QVPObjectButtonLock.h"

#include "app/QVCoinPayment.h"
#include "app/QVPSettingsController.h"
#include "app/QVPurchaseManager.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/buttons/QVModelObjectLockButton.h"
#include "screens/QVPNavigationController.h"

namespace {

// The product id passed to purchaseDidComplete for coin unlocks; that method ignores the id.
constexpr const char* kNonStorePurchase = "non IAP purchase";

}  // namespace

QVPObjectButtonLock::QVPObjectButtonLock() {
    // The listener is keyed by this, so the destructor can remove it before the button goes away.
    QVLockStateTable::shared().addListener(this, [this] { refreshLockState(); });
}

QVPObjectButtonLock::~QVPObjectButtonLock() { QVLockStateTable::shared().removeListeners(this); }

std::shared_ptr<QVModelObjectLockButton> QVPObjectButtonLock::lockModel() const {
    return modelCast<QVModelObjectLockButton>(model());
}

void QVPObjectButtonLock::setModel(const std::shared_ptr<QVModelObjectButton>& model) {
    QVPObjectButton::setModel(model);
    refreshLockState();
}

void QVPObjectButtonLock::refreshLockState() {
    // Without a model there is no entry, and the button is treated as locked.
    lockState_ = model() ? &lockStateOf(model()->name()) : nullptr;
    locked_ = lockState_ ? *lockState_ : QVLockStateTable::kLocked;
    applyImages();
}

void QVPObjectButtonLock::update(float dt) {
    // The cached copy makes the images rebuild only when the entry really changes, not every
    // frame.
    if (lockState_ && *lockState_ != locked_) {
        locked_ = *lockState_;
        applyImages();
    }
    QVPObjectButton::update(dt);
}

void QVPObjectButtonLock::applyImages() {
    auto button = lockModel();
    Looks looks;
    if (button && isLocked())
        looks = looksOf(button->getLockedImage(), button->getLockedImageSelected());
    else if (button)
        looks = looksOf(button->getImage(), button->getImageSelected());
    else
        looks = looksOf(nullptr, nullptr);
    initWithNormalSprite(looks.normal, looks.selected, looks.disabled, getCallback());
    setCameraMask(getCameraMask(), true);
}

void QVPObjectButtonLock::activate() {
    auto button = lockModel();
    if (!button) return QVPObjectButton::activate();
    // The target may replace the screen and with it this button.
    retain();
    if (isLocked()) {
        buyUnlock(*button);
    } else {
        setDestination(*button);
        // With "Auto Lock", using the unlocked button locks its entry again. The next update then
        // shows the locked images.
        if (button->autoLock()->value() && lockState_) *lockState_ = QVLockStateTable::kLocked;
        QVPObjectButton::activate();
    }
    // Saving runs on both branches, so an unlock, a purchase or an auto-lock is stored.
    QVPSettingsController::getInstance()->save();
    // Balances the retain above; the save has already run while the button was still alive.
    release();
}

void QVPObjectButtonLock::buyUnlock(const QVModelObjectLockButton& button) {
    const std::string& method = button.getUnlock();
    if (method == "kInAppPurchase") {
        // Without a store identifier, a store unlock does nothing. Unlock methods other than these
        // two also do nothing.
        if (button.getStoreIdentifier().empty()) return;
        QVPurchaseManager* store = QVPurchaseManager::getInstance();
        // The delegate is set before the purchase starts, so the store's completion reaches this
        // button.
        store->setDelegate(this, static_cast<QVPurchaseManager::DelegateFunction>(
                                     &QVPObjectButtonLock::purchaseDidComplete));
        store->purchase(button.getStoreIdentifier(), nullptr);
    } else if (method == "kInGameCurrency") {
        // A coin unlock completes at once, inside this call.
        if (payWithCoins(button.price()->value()))
            purchaseDidComplete(kNonStorePurchase);
        else
            tellNotEnoughCurrency();
    }
}

void QVPObjectButtonLock::setDestination(const QVModelObjectLockButton& button) {
    QVPNavigationController* navigation = QVPNavigationController::getInstance();
    const std::string& destination = button.destination()->value();
    // Any other destination value leaves the navigation destination as it is. The next-scene case
    // advances from the destination that is currently set.
    if (destination == "kSceneDestination")
        navigation->setDestinationId(static_cast<std::int32_t>(button.getSceneId()));
    else if (destination == "kNextSceneDestination")
        navigation->setDestinationId(navigation->nextSectionId(navigation->getDestinationId()));
}

void QVPObjectButtonLock::purchaseDidComplete(const std::string&) {
    if (lockState_) *lockState_ = QVLockStateTable::kUnlocked;
    // Syncs locked_ from the entry straight away. Without this, the auto-follow activate below
    // would still see isLocked() and start another purchase.
    update(0.0f);
    auto button = lockModel();
    if (button && button->getAutoFollow())
        activate();
    else
        QVPSettingsController::getInstance()->save();
}
