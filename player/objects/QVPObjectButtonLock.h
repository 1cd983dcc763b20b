#pragma once

#include <memory>
#include <string>

#include "model/objects/QVLockStateTable.h"
#include "objects/QVPObjectButton.h"

class QVModelObjectLockButton;

// A button that stands for a level or scene: while its lock-state entry is
// locked it shows its locked images and a press buys the unlock (coins or the
// store); once unlocked it leads to its destination.
class QVPObjectButtonLock : public QVPObjectButton {
public:
    QVPObjectButtonLock();
    ~QVPObjectButtonLock() override;

    void setModel(const std::shared_ptr<QVModelObjectButton>& model) override;
    void update(float dt) override;
    void activate() override;

    // Binds the entry named after the model again and shows its images.
    void refreshLockState();
    // The locked or the unlocked image set as the item's looks.
    void applyImages();
    // Unlocks; with "Auto Follow" leads on at once.
    void purchaseDidComplete(const std::string& productId);

    bool isLocked() const { return locked_ != QVLockStateTable::kUnlocked; }

private:
    std::shared_ptr<QVModelObjectLockButton> lockModel() const;
    void buyUnlock(const QVModelObjectLockButton& model);
    void setDestination(const QVModelObjectLockButton& model);

    QVLockStateTable::State* lockState_ = nullptr;
    QVLockStateTable::State locked_ = QVLockStateTable::kLocked;
};
