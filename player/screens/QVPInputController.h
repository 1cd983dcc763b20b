#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

class b2RevoluteJoint;
class QVComponent;
class QVModelComponentHealth;
class QVModelLinker;
class QVPObject;
class QVPObjectAsset;
class QVPObjectButton;
class QVPScreen;
class QVPScreenUi;

namespace engine {
class Node;
}

// How every control of the 2D player reaches the game: keys bound to buttons
// press them on the UI screen in front, a fixed set of controller codes moves
// and presses the highlight, and numbered input actions drive the controlled
// characters, turn linker motors, fire unit spawners and call the listeners
// that components register. It also keeps a smoothed focus point of the
// characters for the camera. One instance at a time, with one keyboard
// listener at fixed priority 1 that calls whichever instance is current.
class QVPInputController : public engine::Ref {
public:
    // Input actions.
    enum Action {
        kActionUp = 1,
        kActionDown = 2,
        kActionRight = 3,
        kActionLeft = 4,
        kActionJump = 5,
        kActionLeanLeft = 6,
        kActionLeanRight = 7,
        kActionShoot = 8,
        kActionLinkersBackward = 9,
        kActionLinkersForward = 10,
        kActionButtonPress = 11,
        kActionButtonRelease = 12,
        kActionSwipeFirst = 13,
        kActionSwipeLast = 16,
    };
    // Receives the object that sent the action (none for actions no object sends).
    using KeyCallback = std::function<void(engine::Node* source)>;
    struct Listener {
        QVComponent* target = nullptr;
        KeyCallback callback;
        // 0: any source.
        int ownerId = 0;
        // Tells a record apart from an equal one added later.
        std::uint64_t serial = 0;
    };
    struct LinkerRecord {
        b2RevoluteJoint* joint = nullptr;
        std::shared_ptr<QVModelLinker> model;
    };
    // One character's share of the focus point.
    struct FocusRecord {
        float weight = 0.0f;
        int direction = 1;  // +1 growing, -1 shrinking
        engine::Vec2 position;
        const QVPObject* character = nullptr;  // not retained; only compared
    };

    static constexpr float kFocusFadeStep = 0.015f;

    static QVPInputController* getInstance();
    // Deletes the instance and removes the keyboard listener; bound buttons stay.
    static void destroyInstance();

    ~QVPInputController() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // --- Keys and buttons ---

    // Engine key codes of the keyboard listener.
    virtual void keyDown(int keyCode);
    virtual void keyUp(int keyCode);
    virtual void back();
    // Presses (11) or moves (12 up, 13 down, 14 left, 15 right) the highlight of the running screen.
    void keyPressed(int virtualKey);

    // Buttons bound to a key value of the key-binding settings; the lists outlive every controller.
    static void bindButton(int keyValue, QVPObjectButton* button);
    // Removes every binding of the button to the key value.
    static void unbindButton(int keyValue, QVPObjectButton* button);
    static std::vector<QVPObjectButton*> boundButtons(int keyValue);

    // The UI screen whose bound buttons keys press: over a running 2D world
    // the world's own, else the UI screen controller's current one.
    static QVPScreenUi* currentUiScreen();
    // The screen whose highlight the controller codes move: the running
    // scene's screen of tag 0, else the current UI screen.
    static QVPScreen* runningScreen();
    // A menu is in front, not a world playing: true for a UI screen shown on
    // its own or over a paused 2D or 3D world, false while a world plays.
    static bool isMenuInFront();

    // --- Actions ---

    void pressAction(int action, engine::Node* source);
    void releaseAction(int action, engine::Node* source);
    // Calls the action's listeners only, also while disabled.
    void dispatchKey(engine::Node* argument, int action, int ownerId);
    void addKeyListener(int action, QVComponent* target, KeyCallback callback, int ownerId);
    // Removes the target's first listener of every action.
    void removeKeyListener(const QVComponent* target);

    // The sum of the held directions: opposite ones cancel, one held twice counts twice.
    engine::Vec2 getHeldDirection() const;
    float getLinkerMotorSpeed(const LinkerRecord& linker) const;
    const std::vector<int>& heldActions() const { return heldActions_; }

    // --- Characters, units and linkers ---

    // Retains the character and sets it moving in the held direction.
    void addCharacter(QVPObjectAsset* character);
    void removeCharacter(QVPObjectAsset* character);
    const std::vector<QVPObjectAsset*>& getCharacters() const { return characters_; }
    void moveCharacters(const engine::Vec2& direction);
    void applyJoystick(float x, float y);
    // True while some character is not dying, or before any character came.
    bool hasActiveCharacters() const;
    void setNoCharacterYet(bool noCharacterYet) { noCharacterYet_ = noCharacterYet; }
    void killCharacters();
    void placeCharacters(const engine::Vec2& point);
    // Follows the camera: moves the control targets (direct movement) or the bodies.
    void shiftCharacters(float dx, float dy, bool unused = false);

    void registerUnit(QVPObjectAsset* unit, int action);
    void unregisterUnit(QVPObjectAsset* unit);
    void clearUnits() { unitTriggers_.clear(); }
    const std::map<int, std::vector<QVPObjectAsset*>>& unitTriggers() const { return unitTriggers_; }

    void addLinker(b2RevoluteJoint* joint, std::shared_ptr<QVModelLinker> linker);
    // Drops the linkers whose joints hold the bodies of the objects.
    void removeLinkersOf(const std::vector<QVPObject*>& objects);
    void clearLinkers() { linkers_.clear(); }
    const std::vector<LinkerRecord>& linkers() const { return linkers_; }

    // Forgets the characters, the focus and the held actions; listeners, linkers and units stay.
    void reset();

    // --- Queries of the world and the camera ---

    // Once a frame: fades focus records in and out and recomputes the focus point.
    void update(float dt);
    engine::Vec2 getFocusPoint() const { return focusPoint_; }
    const std::vector<FocusRecord>& focusEntries() const { return focusEntries_; }
    // The union of the characters' physics boxes, in points.
    engine::Rect getCharactersBounds() const;
    // The mean start position of the characters placed in the initial level sections.
    static engine::Vec2 getStartPosition();
    int getFirstCharacterZOrder() const;
    std::shared_ptr<QVModelComponentHealth> getCharacterHealthModel() const;

private:
    QVPInputController() = default;

    // Presses (true) or releases the bound buttons of the key on the current UI
    // screen; false when no enabled button there is bound to it.
    bool pressBoundButtons(int keyCode, bool press) const;
    void holdAction(int action);
    void dropAction(int action);
    void driveCharacters(int action, bool press);
    void updateLinkerSpeeds() const;
    void callListeners(int action, engine::Node* source);
    bool isListening(int action, std::uint64_t serial) const;
    void triggerUnits(int action, bool trigger);
    void updateFocusRecords();

    std::vector<QVPObjectAsset*> characters_;  // retained
    std::vector<int> heldActions_;
    std::vector<LinkerRecord> linkers_;
    std::map<int, std::vector<QVPObjectAsset*>> unitTriggers_;
    std::map<int, std::vector<Listener>> listeners_;
    bool noCharacterYet_ = true;
    engine::Vec2 focusPoint_;
    std::vector<FocusRecord> focusEntries_;
    bool enabled_ = true;
    std::uint64_t lastListenerSerial_ = 0;
};
