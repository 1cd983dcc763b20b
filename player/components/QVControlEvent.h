#pragma once

#include <functional>
#include <optional>
#include <string>

class QVComponent;
class QVPInputController;
namespace engine {
class Node;
}

// The control that switches a 2D asset's movement or jump, read from an
// "Event" text cut at each minus sign: "kButton" or "kSwitch", a control name
// and a mode digit ("0": the on action starts, any other mode swaps on and
// off), or "kSwipe", a swipe control's name and a direction digit (0 left,
// 1 right, 2 up, 3 down). Other texts name no control.
class QVControlEvent {
public:
    using Callback = std::function<void(engine::Node* source)>;

    explicit QVControlEvent(const std::string& text);

    // Binds the callbacks to the controller's button or swipe actions; a swipe binds only `on`.
    void listen(QVPInputController& controller, QVComponent* owner, const Callback& on, const Callback& off) const;
    // Whether the node carries, exactly, a control button, switch button or swipe control model of the name.
    bool isControl(const engine::Node* node) const;

private:
    enum class Kind { None, Button, Swipe };

    Kind kind_ = Kind::None;
    std::string controlName_;
    std::optional<std::string> mode_;
};
