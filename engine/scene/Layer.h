#pragma once

#include <vector>

#include "engine/base/Touch.h"
#include "engine/platform/KeyCode.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListener;

// A window-sized grouping node; its position is its bottom-left corner.
// A layer can take touches and keys through listeners of its own (with its
// scene-graph priority), handed to the virtual handlers below.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    // ALL_AT_ONCE hands every touch of an event to the onTouches handlers;
    // ONE_BY_ONE hands them one at a time to the onTouch handlers.
    void setTouchMode(Touch::DispatchMode mode);
    Touch::DispatchMode getTouchMode() const { return touchMode_; }
    // One-by-one mode only.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setKeyboardEnabled(bool enabled);
    void setKeypadEnabled(bool enabled) { setKeyboardEnabled(enabled); }
    bool isKeyboardEnabled() const { return keyboardListener_ != nullptr; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

protected:
    Layer();

private:
    void registerTouchListener();
    void dropListener(EventListener*& listener);

    EventListener* touchListener_ = nullptr;
    EventListener* keyboardListener_ = nullptr;
    Touch::DispatchMode touchMode_ = Touch::DispatchMode::ALL_AT_ONCE;
    bool swallowsTouches_ = true;
};

}  // namespace engine
