#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/platform/KeyCode.h"

namespace engine {

class Node;
class Touch;

// Something that happened, handed to the listeners of its type in order until
// one stops its propagation.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, ACCELERATION, MOUSE, CUSTOM };

    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the scene-graph listener being called; null for others.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}
    EventCode getEventCode() const { return code_; }
    void setEventCode(EventCode code) { code_ = code; }
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& touches) { touches_ = touches; }

private:
    EventCode code_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
};

// Mouse buttons: 0 left, 1 right, 2 middle. Positions are design points with
// y up; scrolling is the wheel's movement with y positive towards the user.
class EventMouse : public Event {
public:
    enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };
    static constexpr int BUTTON_UNSET = -1;
    static constexpr int BUTTON_LEFT = 0;
    static constexpr int BUTTON_RIGHT = 1;
    static constexpr int BUTTON_MIDDLE = 2;

    explicit EventMouse(MouseEventType type) : Event(Type::MOUSE), mouseType_(type) {}
    MouseEventType getMouseEventType() const { return mouseType_; }
    int getMouseButton() const { return button_; }
    void setMouseButton(int button) { button_ = button; }
    void setCursorPosition(float x, float y) {
        previous_ = cursor_;
        cursor_ = Vec2(x, y);
    }
    float getCursorX() const { return cursor_.x; }
    float getCursorY() const { return cursor_.y; }
    Vec2 getLocation() const { return cursor_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getDelta() const { return cursor_ - previous_; }
    void setScrollData(float x, float y) {
        scrollX_ = x;
        scrollY_ = y;
    }
    float getScrollX() const { return scrollX_; }
    float getScrollY() const { return scrollY_; }

private:
    MouseEventType mouseType_;
    int button_ = BUTTON_UNSET;
    Vec2 cursor_;
    Vec2 previous_;
    float scrollX_ = 0.0f;
    float scrollY_ = 0.0f;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

// One sample of a device's acceleration, in g. The desktop has no such device.
struct Acceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& acceleration)
        : Event(Type::ACCELERATION), acceleration_(acceleration) {}
    const Acceleration& getAcceleration() const { return acceleration_; }

private:
    Acceleration acceleration_;
};

}  // namespace engine
