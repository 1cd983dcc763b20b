// The screen's side of the shop: what a press of a power-up or purchase button does.
#include <memory>

#include "app/QVAdController.h"
#include "app/QVPSettingsController.h"
#include "app/QVPurchaseManager.h"
#include "app/QVRetainedHandle.h"
#include "app/QVScoreRecord.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "objects/QVPObjectButtonPowerup.h"
#include "objects/QVPObjectButtonPurchase.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreen.h"

namespace {

// Shorthand for the settings controller used throughout this file.
QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }

// Only the running screen scene counts, and only when it is a world; otherwise the result is null.
QVPScreen* runningWorld() {
    auto* world = dynamic_cast<QVPScreen*>(QVPScreen::runningScreenScene());
    return world && world->isWorld() ? world : nullptr;
}

void creditRewards(QVScoreRecord& record, const QVModelAssetPowerup& powerup) {
    creditScore(record, powerup.getRewardCoins(), powerup.getRewardPoints());
}

}  // namespace

// An unlimited-use button applies the power-up without touching the inventory. Any other button
// applies it only while the count is positive, and uses one: 2 becomes 1, and at 0 nothing is
// applied. The refill starts whenever the button and state checks pass, even if nothing was
// applied.
void QVPScreen::powerupButtonActivated(engine::Ref* sender) {
    auto* button = dynamic_cast<QVPObjectButtonPowerup*>(sender);
    if (!button || animationState_ == kClosing) return;
    auto model = modelCast<QVModelObjectButtonPowerup>(button->model());
    QVPScreen* world = runningWorld();
    if (model && world && button->powerup()) {
        const std::int32_t count = settings()->getInventoryCount(button->powerup());
        if (model->getUnlimitedUse()) {
            world->applyPowerupAsset(button->powerup(), model->isLayeringAboveCharacter());
        } else if (count > 0) {
            world->applyPowerupAsset(button->powerup(), model->isLayeringAboveCharacter());
            settings()->setInventoryCount(button->powerup(), count - 1);
        }
    }
    button->startRefill();
}

// An in-app purchase with a store id makes the button the store's delegate, so completion reaches
// purchaseDidComplete. A rewarded video holds the button until its callback and purchases only
// when the video was watched. Any other method purchases at once.
void QVPScreen::purchaseButtonActivated(engine::Ref* sender) {
    auto* button = dynamic_cast<QVPObjectButtonPurchase*>(sender);
    if (!button || animationState_ == kClosing) return;
    auto model = modelCast<QVModelObjectButtonPurchase>(button->model());
    if (!model) return;
    const std::string& method = model->getPurchaseMethod();
    if (method == "kInAppPurchase") {
        if (model->getStoreIdentifier().empty()) return;
        QVPurchaseManager* store = QVPurchaseManager::getInstance();
        store->setDelegate(button, static_cast<QVPurchaseManager::DelegateFunction>(
                                       &QVPObjectButtonPurchase::purchaseDidComplete));
        store->purchase(model->getStoreIdentifier(), nullptr);
    } else if (method == "kRewardedVideos") {
        auto held = retainedHandle(button);
        QVAdController::getInstance()->showRewardedVideo([held](bool watched, bool) {
            if (watched) held->purchase();
        });
    } else {
        button->purchase();
    }
}

// Only coin power-ups credit anything. The rewards go to the record named by "" and also to the
// current record while a screen scene is current, and then the settings are saved.
void QVPScreen::applyPowerupAsset(const std::shared_ptr<QVModelAssetPowerup>& powerup, bool) {
    if (!powerup || powerup->getPowerupType() != "kPowerupCoin") return;
    creditRewards(scoreRecord(""), *powerup);
    if (QVPNavigationController::getInstance()->currentScreenScene()) creditRewards(currentScoreRecord(), *powerup);
    settings()->save();
}
