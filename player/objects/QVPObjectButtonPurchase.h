#pragma once

#include <memory>
#include <string>

#include "model/objects/QVLockStateTable.h"
#include "objects/QVPObjectButton.h"

class QVModelAssetPowerup;
class QVModelObjectButtonPurchase;
class QVSound;

// A shop button that buys: a power-up for the inventory or for use at once,
// the removal of the ads, or a one-time offer. Paid with coins at once; store
// and rewarded-video purchases reach it through purchaseDidComplete and purchase.
class QVPObjectButtonPurchase : public QVPObjectButton {
public:
    // The product id of purchases paid inside the game.
    static constexpr const char* kNonStorePurchase = "non IAP purchase";

    QVPObjectButtonPurchase();
    ~QVPObjectButtonPurchase() override;

    void setModel(const std::shared_ptr<QVModelObjectButton>& model) override;
    void update(float dt) override;

    // Pays with coins (or not at all for the other non-store methods) and grants.
    void purchase();
    // Grants a completed store purchase of that product.
    void purchaseDidComplete(const std::string& productId);
    // Binds the button's entry in the lock-state table again.
    void refreshLockState();
    float price() const;

    const std::shared_ptr<QVModelAssetPowerup>& powerup() const { return powerup_; }
    bool isRewarded() const { return rewarded_; }

private:
    std::shared_ptr<QVModelObjectButtonPurchase> purchaseModel() const;
    bool isOneTimeOffer() const;
    // A bought one-time offer: its entry cleared, the button hidden and disabled.
    void markBought();
    void addToInventory();
    void grantCoinPowerup();
    void playCompletionSound();

    std::shared_ptr<QVModelAssetPowerup> powerup_;
    bool rewarded_ = false;
    QVLockStateTable::State* lockState_ = nullptr;
    QVSound* completionSound_ = nullptr;
};

// Every per-game offer becomes available again; a world's restart calls it.
void unlockPerGamePurchases();
