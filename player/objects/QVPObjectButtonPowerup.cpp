/*
 * A power-up button tied to an inventory count kept by the settings controller. setModel looks up
 * the power-up asset by id and adds a count label unless use is unlimited. When a refill timeout
 * is set, it adds a refill label above that and starts the refill timer if the count is below the
 * maximum. It then runs update once. Each update hides the button below the visibility threshold;
 * otherwise it enables or disables it by the count and refreshes both labels. With "Force Action
 * on Press", activation moves from activate to selected.
 */
#include "objects/QVPObjectButtonPowerup.h"

#include <cstdio>
#include <string>

#include "app/QVPSettingsController.h"
#include "app/QVScoreRecord.h"
#include "base/QVNumericConversion.h"
#include "engine/2d/Label.h"
#include "model/QVModelController.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/resources/media/QVModelFont.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUi.h"

namespace {

// The refill label sits this much above the count label.
constexpr float kRefillLabelRaise = 30.0f;

QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }

std::string countText(int count) {
    char text[16];
    // 16 characters hold any int in decimal, sign included.
    std::snprintf(text, sizeof text, "%d", count);
    return text;
}

}  // namespace

std::string refillCountdownText(int seconds) {
    char text[32];
    // Hours are not wrapped at 24. 90000 seconds gives 90000 / 3600 = 25 and 0 remainder, so
    // "25:00:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

std::shared_ptr<QVModelObjectButtonPowerup> QVPObjectButtonPowerup::powerupModel() const {
    return modelCast<QVModelObjectButtonPowerup>(model());
}

void QVPObjectButtonPowerup::setModel(const std::shared_ptr<QVModelObjectButton>& model) {
    QVPObjectButton::setModel(model);
    auto button = powerupModel();
    if (!button) return;
    // Unlimited-use buttons get no count label, so every later use of countLabel_ checks for null.
    // addLabel also returns null when there is no font.
    if (!button->getUnlimitedUse()) countLabel_ = addLabel(0.0f);
    powerup_ = QVModelController::shared()->getModelById<QVModelAssetPowerup>(button->getPowerupId());
    if (powerup_ && countLabel_) countLabel_->setString(countText(settings()->getInventoryCount(powerup_)));
    if (button->getRefillTimeout() > 0.0f) {
        refillLabel_ = addLabel(kRefillLabelRaise);
        // The timer starts only below the maximum. With max refill 5 it starts at a count of 3 but
        // not at 5.
        if (powerup_ && button->getMaxRefill() > static_cast<float>(settings()->getInventoryCount(powerup_)))
            startRefill();
    }
    // Applies visibility, enabled state and label text immediately instead of waiting for the
    // first frame.
    update(0.0f);
}

// A label of the game's first font, centred above the button's middle.
engine::LabelBMFont* QVPObjectButtonPowerup::addLabel(float raise) {
    auto font = QVModelController::shared()->getFirstModel<QVModelFont>();
    engine::LabelBMFont* label = font ? font->createLabel() : nullptr;
    // With no font model there is no label, and the caller's field stays null.
    if (!label) return nullptr;
    auto button = powerupModel();
    const engine::Size size = getContentSize();
    label->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setScale(button->getLabelScale());
    const engine::Vec2 offset = button->getLabelOffset();
    // The anchor is bottom-centre, so this point is where the text's base line sits. For height
    // 100, offset (0, 10) and spacing 5, the count label sits at y = 10 + 0 + 50 - 5 = 55 and the
    // refill label at 85.
    label->setPosition(size.width * 0.5f + offset.x,
                       offset.y + raise + size.height * 0.5f - button->getLabelVerticalSpacing());
    addChild(label);
    return label;
}

void QVPObjectButtonPowerup::startRefill() {
    auto button = powerupModel();
    // Guards against a missing model or asset and against buttons with no refill timeout.
    if (!button || !powerup_ || button->getRefillTimeout() <= 0.0f) return;
    settings()->startRefillTimer(powerup_->id(), saturatingCast<std::int32_t>(button->getRefillTimeout()),
                                 saturatingCast<std::int32_t>(button->getMaxRefill()));
}

void QVPObjectButtonPowerup::selected() {
    QVPObjectButton::selected();
    auto button = powerupModel();
    // activate returns early for these buttons, so the action runs only from here, on press.
    if (button && button->getForceActionOnPress()) QVPObjectButton::activate();
}

void QVPObjectButtonPowerup::activate() {
    auto button = powerupModel();
    if (button && button->getForceActionOnPress()) return;
    QVPObjectButton::activate();
}

void QVPObjectButtonPowerup::update(float dt) {
    QVPObjectButton::update(dt);
    if (!powerupModel()) return;
    // Hidden buttons skip the inventory refresh entirely.
    if (belowVisibilityThreshold()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (powerup_) showInventory();
}

// In a world the button shows once the run has come "Visibility Threshold"
// per cent of the best distance.
bool QVPObjectButtonPowerup::belowVisibilityThreshold() const {
    const float threshold = powerupModel()->getVisibilityThreshold();
    // The threshold only applies inside a screen scene. With a zero or negative threshold, or
    // outside one, the button is never hidden here.
    if (threshold <= 0.0f || !QVPNavigationController::getInstance()->currentScreenScene()) return false;
    const QVDistanceCounter& distance = currentScoreRecord().distance;
    // A percentage of the best distance: threshold 50 with best 400 shows the button once the
    // current distance reaches 200.
    return distance.current < threshold / 100.0f * distance.best;
}

void QVPObjectButtonPowerup::showInventory() {
    auto button = powerupModel();
    const std::int32_t count = settings()->getInventoryCount(powerup_);
    // Unlimited-use buttons stay enabled even at a count of zero.
    if (count <= 0 && !button->getUnlimitedUse()) {
        setEnabled(false);
    } else {
        auto* screen = dynamic_cast<QVPScreenUi*>(QVPNavigationController::getInstance()->currentScreen());
        // Re-enabled only when the current screen is not a UI screen or is interactive; otherwise
        // the enabled state is left as it is.
        if (!screen || screen->isInteractive()) setEnabled(true);
    }
    if (countLabel_) countLabel_->setString(countText(count));
    if (!refillLabel_) return;
    // The countdown shows only while the count is below the refill maximum; at or above it the
    // label is hidden.
    const bool refilling = button->getMaxRefill() > static_cast<float>(count);
    refillLabel_->setVisible(refilling);
    if (refilling) refillLabel_->setString(refillCountdownText(settings()->getRefillSecondsLeft(powerup_->id())));
}
