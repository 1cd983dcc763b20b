#pragma once

#include <map>
#include <vector>

namespace engine {
class Ref;
}

class QVPObjectButton;

// The keyboard input and input actions of the 2D screens: buttons bound to
// key values and the actions that buttons and objects press and release. One
// instance, created on first use.
class QVPInputController {
public:
    // The action an action button presses and releases.
    static constexpr int kActionButtonPress = 11;
    static constexpr int kActionButtonRelease = 12;

    static QVPInputController* getInstance();

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // An input action with the object that sends it (none for actions that no object sends).
    void pressAction(int action, engine::Ref* source);
    void releaseAction(int action, engine::Ref* source);

    // Buttons bound to a key value of the game data; the list outlives every controller.
    static void bindButton(int keyValue, QVPObjectButton* button);
    // Removes every binding of the button to the key value.
    static void unbindButton(int keyValue, QVPObjectButton* button);
    static std::vector<QVPObjectButton*> boundButtons(int keyValue);

private:
    QVPInputController() = default;

    bool enabled_ = true;
};
