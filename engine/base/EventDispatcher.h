#pragma once

#include <map>
#include <set>
#include <vector>

#include <SDL.h>

#include "engine/base/Event.h"
#include "engine/base/EventListener.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;
class Touch;

// Hands events to listeners. For each event type the order is: fixed
// priorities below 0, then scene-graph listeners (the node drawn on top
// first), then fixed priorities of 0 and above; lower priorities first,
// equal ones in registration order. Listeners added while an event is being
// dispatched take part from the next event; listeners removed meanwhile are
// not called again. A listener removed and added again during a dispatch is
// registered once, as if newly added. A scene-graph listener is skipped while
// its node is not running, and removed when its node is destroyed.
//
// Window input arrives through handleSDLEvent: window positions become design
// points through the view's resolution policy, the left mouse button is also
// touch 0, and key repeats are dropped. A left press whose touch a swallowing
// listener claims is that listener's alone: neither the press nor its release
// goes out as a mouse event, so what lies behind a button never hears the
// click that pressed it.
class EventDispatcher : public Ref {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void setPriority(EventListener* listener, int fixedPriority);
    // Paused listeners stay registered but are skipped; the touches they hold are cancelled for them.
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    size_t getListenerCount() const;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);

    // Window input (from the view's event callback).
    void handleSDLEvent(const SDL_Event& event);
    // Touch input in design points (y up), as a finger or the mouse makes it.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    // Mouse input in design points (y up); buttons 0 left, 1 right, 2 middle.
    void mouseDown(int button, const Vec2& location);
    void mouseUp(int button, const Vec2& location);
    void mouseMove(const Vec2& location);
    void mouseScroll(float scrollX, float scrollY, const Vec2& location);

private:
    void addListener(EventListener* listener);
    void dropPendingRemoval(EventListener* listener);
    std::vector<EventListener*> orderedListeners(EventListener::Type type);
    // `addedFrom`: the registration order the event's dispatch began at.
    bool isCallable(EventListener* listener, unsigned long long addedFrom) const;
    void setTargetPaused(Node* node, bool recursive, bool paused);
    void cancelTouchesOfPausedListeners();
    void dispatchTouchEvent(EventTouch* event, unsigned long long addedFrom);
    void dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& touches);
    // Ends an active touch (ENDED or CANCELLED): it leaves the active set before listeners hear of it.
    void finishTouch(int id, const Vec2& location, EventTouch::EventCode code);
    void dispatchMouse(EventMouse::MouseEventType type, int button, const Vec2& location, float sx, float sy);
    void purgeRemoved();

    std::vector<EventListener*> listeners_;  // retained, in registration order
    std::map<int, Touch*> activeTouches_;    // retained, by id
    std::set<int> swallowedTouches_;         // ids of active touches a swallowing listener claimed
    int dispatching_ = 0;
    bool enabled_ = true;
    unsigned long long nextOrder_ = 0;
    bool leftButtonDown_ = false;
    // The left press went to a swallowing touch listener; its release goes there too.
    bool leftPressSwallowed_ = false;
    Vec2 lastCursor_;
};

}  // namespace engine
