#pragma once

#include <map>

#include "engine/math/Vec2.h"
#include <vector>

namespace engine {
class Ref;
}

class QVPObjectAsset;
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

    // The controlled characters of the running 2D world. Until the world
    // drives them the focus of play is the origin and play counts as active.
    void addCharacter(QVPObjectAsset* character);
    const std::vector<QVPObjectAsset*>& characters() const { return characters_; }
    // The world forgets its characters when it ends.
    void clearCharacters() { characters_.clear(); }
    engine::Vec2 getFocusPoint() const { return engine::Vec2::ZERO; }
    bool hasActiveCharacters() const { return true; }

private:
    QVPInputController() = default;

    std::vector<QVPObjectAsset*> characters_;

    bool enabled_ = true;
};
