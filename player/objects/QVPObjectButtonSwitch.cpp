/*
 * On/off switch buttons. Their states live in a static map keyed by the model, so buttons sharing
 * a model, or created again with it, show the same state. setModel reads the stored state. A press
 * reads it again, flips it, sends kSwitchedOn or kSwitchedOff through the input controller and
 * stores it. showState then picks the visible image.
 */
#include "objects/QVPObjectButtonSwitch.h"

#include "engine/2d/MenuItem.h"
#include "model/resources/QVModelObjectButton.h"
#include "screens/QVPInputController.h"

std::map<std::shared_ptr<QVModelObjectButton>, bool>& switchStates() {
    // A function-local static built on first use. It holds a shared_ptr to each switched model, so
    // entries keep those models alive.
    static std::map<std::shared_ptr<QVModelObjectButton>, bool> states;
    return states;
}

void QVPObjectButtonSwitch::setModel(const std::shared_ptr<QVModelObjectButton>& model) {
    QVPObjectButton::setModel(model);
    auto found = switchStates().find(model);
    if (found != switchStates().end()) on_ = found->second;
    showState();
}

// A press flips the switch; the press handler is not called.
void QVPObjectButtonSwitch::selected() {
    selectedLook();
    auto found = switchStates().find(model());
    // Re-reading before the flip respects a flip made by another button with the same model.
    if (found != switchStates().end()) on_ = found->second;
    on_ = !on_;
    QVPInputController::getInstance()->dispatchKey(this, on_ ? kSwitchedOn : kSwitchedOff, 0);
    if (model()) switchStates()[model()] = on_;
    showState();
}

void QVPObjectButtonSwitch::unselected() {
    // Calls the engine item's unselected directly, passing over QVPObjectButton's. The release
    // sound plays only when the button is enabled.
    engine::MenuItemSprite::unselected();
    showState();
    if (model() && isEnabled()) playOnce(model()->getReleaseSound());
}

void QVPObjectButtonSwitch::setEnabled(bool enabled) {
    QVPObjectButton::setEnabled(enabled);
    showState();
}

void QVPObjectButtonSwitch::showState() {
    const bool showDisabled = !isEnabled() && getDisabledImage();
    // The selected image marks both "pressed" and "off". An enabled, unpressed, on switch shows
    // the normal image. A disabled switch without a disabled image also falls back to the normal
    // image.
    const bool showSelected = isEnabled() && getSelectedImage() && (isSelected() || !on_);
    if (getNormalImage()) getNormalImage()->setVisible(!showSelected && !showDisabled);
    if (getSelectedImage()) getSelectedImage()->setVisible(showSelected);
    if (getDisabledImage()) getDisabledImage()->setVisible(showDisabled);
}
