#pragma once

#include <memory>

#include "objects/QVPObjectButton.h"

class QVModelAssetPowerup;
class QVModelObjectButtonPowerup;
namespace engine {
class LabelBMFont;
}

// A shop button that uses a power-up from the player's inventory. It shows the
// count left and the countdown of the refill timer, and is disabled while the
// inventory is empty.
class QVPObjectButtonPowerup : public QVPObjectButton {
public:
    QVPObjectButtonPowerup() = default;

    void setModel(const std::shared_ptr<QVModelObjectButton>& model) override;
    // With "Force Action on Press" a press already activates the button.
    void selected() override;
    void activate() override;
    void update(float dt) override;
    // Starts the refill timer of the power-up, when the button refills.
    void startRefill();

    const std::shared_ptr<QVModelAssetPowerup>& powerup() const { return powerup_; }
    engine::LabelBMFont* countLabel() const { return countLabel_; }
    engine::LabelBMFont* refillLabel() const { return refillLabel_; }

private:
    std::shared_ptr<QVModelObjectButtonPowerup> powerupModel() const;
    engine::LabelBMFont* addLabel(float raise);
    bool belowVisibilityThreshold() const;
    void showInventory();

    std::shared_ptr<QVModelAssetPowerup> powerup_;
    engine::LabelBMFont* countLabel_ = nullptr;
    engine::LabelBMFont* refillLabel_ = nullptr;
};

// A refill countdown as hours, minutes and seconds: 3725 gives "01:02:05".
std::string refillCountdownText(int seconds);
