/*
 * Parses an "Event" text into a control kind, a name and an optional mode, then binds callbacks on
 * the input controller and recognises the node a controller action came from. What the constructor
 * reads fixes both which actions listen registers and which nodes isControl accepts.
 */
#include "components/QVControlEvent.h"

#include <vector>

#include "engine/scene/Node.h"
#include "model/objects/buttons/QVModelObjectButtonControl.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "model/objects/controls/QVModelObjectSwipeControl.h"
#include "screens/QVPInputController.h"
#include "world3d/QVObjectModelHolder.h"

namespace {

std::vector<std::string> cutAtMinusSigns(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    // "kButton-Jump-0" gives "kButton", "Jump" and "0"; a text without a minus sign, even an empty
    // one, gives a single token, so tokens[0] always exists.
    for (std::size_t minus = text.find('-'); minus != std::string::npos; minus = text.find('-', start)) {
        tokens.push_back(text.substr(start, minus - start));
        start = minus + 1;
    }
    tokens.push_back(text.substr(start));
    return tokens;
}

}  // namespace

QVControlEvent::QVControlEvent(const std::string& text) {
    const std::vector<std::string> tokens = cutAtMinusSigns(text);
    // An unknown first token leaves Kind::None, and listen then binds nothing.
    if (tokens[0] == "kButton" || tokens[0] == "kSwitch") kind_ = Kind::Button;
    else if (tokens[0] == "kSwipe") kind_ = Kind::Swipe;
    if (tokens.size() > 1) controlName_ = tokens[1];
    // mode_ stays empty without a third token; a fourth token and any after it are ignored.
    if (tokens.size() > 2) mode_ = tokens[2];
}

void QVControlEvent::listen(QVPInputController& controller, QVComponent* owner, const Callback& on,
                            const Callback& off) const {
    if (kind_ == Kind::Button) {
        // A button without a mode is not "0", so it gets the swapped binding: off on press and on
        // on release.
        const bool onPress = mode_ == "0";
        controller.addKeyListener(QVPInputController::kActionButtonPress, owner, onPress ? on : off, 0);
        controller.addKeyListener(QVPInputController::kActionButtonRelease, owner, onPress ? off : on, 0);
        return;
    }
    if (kind_ != Kind::Swipe || !mode_ || mode_->empty()) return;
    const char direction = (*mode_)[0];
    if (direction < '0' || direction > '3') return;
    // Only the first character counts: "2" binds kActionSwipeFirst + 2, and so does "21".
    controller.addKeyListener(QVPInputController::kActionSwipeFirst + (direction - '0'), owner, on, 0);
}

bool QVControlEvent::isControl(const engine::Node* node) const {
    if (!node) return false;
    auto* holder = dynamic_cast<QVObjectModelHolder*>(node->getUserObject());
    if (!holder || !holder->model()) return false;
    const QVTypeId type = holder->model()->typeId();
    // Type ids must match exactly, so derived model types are rejected.
    if (type != QVModelObjectButtonControl::staticTypeId() && type != QVModelObjectButtonSwitch::staticTypeId() &&
        type != QVModelObjectSwipeControl::staticTypeId())
        return false;
    return holder->model()->name() == controlName_;
}
