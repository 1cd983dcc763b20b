#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class Camera;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// Holds menu items and presses them by touch: a touch that begins on an
// enabled, visible item selects it, moving onto another item selects that
// one instead, and ending on an item activates it. Hit tests go through the
// cameras that draw the menu (by its camera mask), the top-most camera first,
// so items under a UI camera are hit where that camera shows them. The touch
// listener has the menu's scene-graph priority.
class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    // Swallowing keeps the touches the menu claims from the listeners after it.
    static Menu* create(bool swallowTouches);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);

    bool init() override;
    bool initWithSwallowTouches(bool swallowTouches);

    using Layer::removeChild;
    void removeChild(Node* child, bool cleanup = true) override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSwallowTouches() const;
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void onEnter() override;
    void onExit() override;

    ~Menu() override;

protected:
    Menu() = default;

    // The layer's one-by-one touch handlers, fed by the menu's own listener.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    MenuItem* itemForTouch(Touch* touch, Camera** camera);
    MenuItem* itemAt(Touch* touch, const Camera* camera) const;
    bool isShown() const;

    EventListenerTouchOneByOne* listener_ = nullptr;
    MenuItem* selectedItem_ = nullptr;
    const Camera* selectedWithCamera_ = nullptr;
    State state_ = State::WAITING;
    bool enabled_ = true;
};

}  // namespace engine
