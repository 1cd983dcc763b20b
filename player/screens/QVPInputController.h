#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {
class Ref;
}

class b2RevoluteJoint;
class QVModelLinker;
class QVPObject;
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

    // --- What the 2D world asks of the controller each frame and at its end ---

    // A motor joint of a linker that buttons drive.
    struct LinkerRecord {
        b2RevoluteJoint* joint = nullptr;
        std::shared_ptr<QVModelLinker> linker;
    };
    void update(float dt) { (void)dt; }
    // The union of the characters' physics boxes, in points.
    engine::Rect getCharactersBounds() const { return engine::Rect::ZERO; }
    void killCharacters();
    void shiftCharacters(float dx, float dy, bool) { (void)dx, (void)dy; }
    void addLinker(b2RevoluteJoint* joint, std::shared_ptr<QVModelLinker> linker);
    // Drops the records whose joint hangs on the body of one of the objects.
    void removeLinkersOf(const std::vector<QVPObject*>& objects);
    void clearLinkers() { linkers_.clear(); }
    const std::vector<LinkerRecord>& linkers() const { return linkers_; }
    void clearUnits() {}

private:
    QVPInputController() = default;

    std::vector<QVPObjectAsset*> characters_;
    std::vector<LinkerRecord> linkers_;

    bool enabled_ = true;
};
