/*
 * Feeds screen input into a button component's "Pressed" and "Released" outputs. init reads "UI
 * Buttons" to choose the source: nothing, any touch of the window through the touch-handler base,
 * or a named control button through key listeners on the input controller singleton. The
 * inputEnabled_ flag, seeded in init and updated by "Enabled" signals, gates both touch starts and
 * control matches. The destructor undoes the controller registration that listenToControls
 * retained.
 */
#include "components/QVComponentUIButton.h"

#include "components/QVInputListenerPriority.h"
#include "engine/scene/Node.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/input/QVModelComponentUIButton.h"
#include "model/objects/buttons/QVModelObjectButtonControl.h"
#include "screens/QVPInputController.h"
#include "world3d/QVObjectModelHolder.h"

namespace {

// The control name: after the first minus sign up to a line break; a text
// without a minus sign names no control.
bool controlNameOf(const std::string& text, std::string& name) {
    const std::size_t minus = text.find('-');
    if (minus == std::string::npos) return false;
    const std::size_t end = text.find('\n', minus + 1);
    // For "x-Jump\nmore" the minus sign is at 1 and the line break at 6, so the name is substr(2,
    // 4), "Jump"; with no line break the name runs to the end.
    name = text.substr(minus + 1, end == std::string::npos ? std::string::npos : end - minus - 1);
    return true;
}

}  // namespace

QVComponentUIButton::~QVComponentUIButton() {
    // Only a button that listened to controls holds the controller; "kScreen" and "kNone" buttons
    // return here.
    if (!controller_) return;
    controller_->removeKeyListener(this);
    // Balances the retain in listenToControls.
    controller_->release();
}

void QVComponentUIButton::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    auto button = modelCast<QVModelComponentUIButton>(model);
    if (!button) return;
    auto* enabled = button->attributeAs<QVAttributeBool>("Enabled");
    // A connected "Enabled" starts false whatever its stored value, until receiveBool delivers its
    // first signal.
    inputEnabled_ = enabled && enabled->connectedAttributes().empty() && enabled->value();
    const std::string& buttons = button->uiButtons();
    if (buttons == "kNone") return;
    if (buttons == "kScreen") {
        registerTouchListener(kInputListenerPriority);
        return;
    }
    // Every other text listens to the controller, even one without a minus sign; then
    // hasControlName_ stays false and isMyControl rejects every node.
    hasControlName_ = controlNameOf(buttons, controlName_);
    listenToControls();
}

void QVComponentUIButton::listenToControls() {
    // Guards against registering the listeners and retaining the controller twice.
    if (controller_) return;
    controller_ = QVPInputController::getInstance();
    controller_->retain();
    // The lambdas capture this; the destructor removes them by the same owner pointer.
    controller_->addKeyListener(
        QVPInputController::kActionButtonPress, this, [this](engine::Node* node) { onControlPressed(node); }, 0);
    controller_->addKeyListener(
        QVPInputController::kActionButtonRelease, this, [this](engine::Node* node) { onControlReleased(node); }, 0);
}

void QVComponentUIButton::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    if (port && port == modelAttribute("Enabled")) inputEnabled_ = value;
}

bool QVComponentUIButton::touchBegan(engine::Touch*, engine::Event*) {
    // While disabled the touch is declined.
    if (!inputEnabled_) return false;
    emitBool(modelAttribute("Pressed"), true);
    return true;
}

void QVComponentUIButton::touchEnded(engine::Touch*, engine::Event*) {
    // Not gated by inputEnabled_, so a touch accepted before a disable still ends with Pressed
    // false, then Released true.
    emitBool(modelAttribute("Pressed"), false);
    emitBool(modelAttribute("Released"), true);
}

bool QVComponentUIButton::isMyControl(engine::Node* node) const {
    if (!inputEnabled_ || !node || !hasControlName_) return false;
    auto* holder = dynamic_cast<QVObjectModelHolder*>(node->getUserObject());
    if (!holder || !holder->model()) return false;
    // Exactly a control button: a switch of the same name is not one.
    if (holder->model()->typeId() != QVModelObjectButtonControl::staticTypeId()) return false;
    // The name is compared exactly with the one parsed in init.
    return holder->model()->name() == controlName_;
}

void QVComponentUIButton::onControlPressed(engine::Node* node) {
    if (isMyControl(node)) emitBool(modelAttribute("Pressed"), true);
}

void QVComponentUIButton::onControlReleased(engine::Node* node) {
    // Pressed goes false before Released fires, the same order as touchEnded.
    if (!isMyControl(node)) return;
    emitBool(modelAttribute("Pressed"), false);
    emitBool(modelAttribute("Released"), true);
}
