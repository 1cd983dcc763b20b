/*
 * Turns SDL window events into engine touch, mouse and keyboard events and hands each one to the
 * listeners of its type in priority order. Listeners are kept in one retained list. A removal
 * during a dispatch only clears registered_, and purgeRemoved drops and releases those entries
 * once the outermost dispatch ends; dispatching_ counts how deeply dispatches are nested. The left
 * mouse button is also played as touch 0 before its mouse event, and a press claimed by a
 * swallowing one-by-one listener hides the matching mouse down and up. Begun touches are owned by
 * activeTouches_, and each listener that claims a touch holds its own retain on it until the touch
 * ends or is cancelled.
 */
#include "engine/base/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GameControllers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Visit order of the running scene's nodes: later means drawn on top.
void numberNodes(Node* node, std::unordered_map<const Node*, size_t>& order) {
    // Children with negative local z are visited before their parent and the rest after it, so
    // each node gets a larger number than every node visited before it. Example: a parent with
    // children at z -1 and z 1 is numbered child(-1), parent, child(1).
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberNodes(children[i], order);
    order[node] = order.size();
    for (; i < children.size(); ++i) numberNodes(children[i], order);
}

// Buttons other than left, right and middle map to BUTTON_UNSET, which handleSDLEvent drops.
int engineMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return EventMouse::BUTTON_LEFT;
        case SDL_BUTTON_RIGHT: return EventMouse::BUTTON_RIGHT;
        case SDL_BUTTON_MIDDLE: return EventMouse::BUTTON_MIDDLE;
        default: return EventMouse::BUTTON_UNSET;
    }
}

// Without a view, x is kept and y is flipped against the window height. Example: a height of 640
// turns y = 40 into 600.
Vec2 windowToDesign(int x, int y) {
    Director* director = Director::getInstance();
    if (GLView* view = director->getOpenGLView())
        return view->convertToPoints(static_cast<float>(x), static_cast<float>(y));
    return Vec2(static_cast<float>(x), director->getWinSize().height - static_cast<float>(y));
}

}  // namespace

// Listeners that outlive the dispatcher are marked unregistered before its retain on them is
// released. Touches claimed by listeners keep their own retains.
EventDispatcher::~EventDispatcher() {
    for (EventListener* l : listeners_) {
        l->registered_ = false;
        l->release();
    }
    for (auto& entry : activeTouches_) entry.second->release();
}

// This retain is the dispatcher's hold on the listener, matched by the release in purgeRemoved,
// dropPendingRemoval or the destructor. It comes before dropPendingRemoval, so releasing the old
// entry cannot free the listener.
void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    dropPendingRemoval(listener);
    listener->registered_ = true;
    listener->paused_ = false;
    // Each add takes a new order from a counter that only grows; isCallable compares it with the
    // counter's value when a dispatch starts.
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

// Only listeners that are not registered reach this, because both public add methods return early
// for registered ones.
void EventDispatcher::dropPendingRemoval(EventListener* listener) {
    // A listener removed during a dispatch stays listed until the dispatch
    // ends; adding it back meanwhile replaces that entry, so it is listed once.
    if (dispatching_ == 0) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->release();
}

// A null node_ is what marks a fixed-priority listener in orderedListeners and setPriority.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener || listener->registered_) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    addListener(listener);
}

// The priority of a scene-graph listener is ignored; its node's global z and scene position decide
// its place.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    addListener(listener);
}

// Outside a dispatch the entry is dropped at once; inside one it stays listed but is no longer
// called, and the outermost dispatchEvent purges it.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    if (dispatching_ == 0) purgeRemoved();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    for (EventListener* l : listeners_)
        if (l->type_ == type) l->registered_ = false;
    if (dispatching_ == 0) purgeRemoved();
}

// With recursive set, the whole subtree below the node loses its listeners, and each level purges
// when not dispatching.
void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    for (EventListener* l : listeners_)
        if (l->node_ == node) l->registered_ = false;
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    if (dispatching_ == 0) purgeRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : listeners_) l->registered_ = false;
    if (dispatching_ == 0) purgeRemoved();
}

// Pausing also cancels the touches that paused one-by-one listeners hold, so they never wait for
// an end that they will not be sent.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setTargetPaused(node, recursive, true);
    cancelTouchesOfPausedListeners();
}

// Resuming does not bring back touches cancelled by the pause; those listeners hear only new
// touches.
void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setTargetPaused(node, recursive, false);
}

void EventDispatcher::setTargetPaused(Node* node, bool recursive, bool paused) {
    if (!node) return;
    for (EventListener* l : listeners_)
        if (l->node_ == node) l->paused_ = paused;
    if (recursive)
        for (Node* child : node->getChildren()) setTargetPaused(child, true, paused);
}

// A paused listener hears nothing, a touch's end included: the touches it
// holds are cancelled for it now, so that it waits for no end (a menu would
// stay tracking a touch for good).
void EventDispatcher::cancelTouchesOfPausedListeners() {
    // Listeners are gathered and retained before any callback runs, because a callback may add or
    // remove listeners and so change listeners_ during the loop.
    std::vector<EventListenerTouchOneByOne*> holding;
    for (EventListener* l : listeners_) {
        if (!l->paused_ || l->type_ != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l);
        if (touchListener->claimed_.empty()) continue;
        touchListener->retain();
        holding.push_back(touchListener);
    }
    for (EventListenerTouchOneByOne* l : holding) {
        std::vector<Touch*> touches;
        // The claims are swapped out before the handlers run, so the listener holds no touch by
        // the time it hears the cancel.
        touches.swap(l->claimed_);
        for (Touch* touch : touches) {
            EventTouch event;
            event.setEventCode(EventTouch::EventCode::CANCELLED);
            event.setTouches({touch});
            event.setCurrentTarget(l->node_);
            if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
            // Drops the retain that was taken when the listener claimed the touch.
            touch->release();
        }
        l->release();
    }
}

// Only registered fixed-priority listeners change; scene-graph listeners and null pointers are
// ignored.
void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (listener && listener->registered_ && !listener->node_) listener->fixedPriority_ = fixedPriority;
}

// Entries waiting for removal during a dispatch are not counted.
size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const EventListener* l) { return l->registered_; }));
}

void EventDispatcher::purgeRemoved() {
    std::vector<EventListener*> removed;
    // The stable partition keeps the listeners that remain in add order, which orderedListeners
    // relies on to break priority ties.
    auto keep = std::stable_partition(listeners_.begin(), listeners_.end(),
                                      [](const EventListener* l) { return l->registered_; });
    removed.assign(keep, listeners_.end());
    listeners_.erase(keep, listeners_.end());
    for (EventListener* l : removed) {
        l->node_ = nullptr;
        l->release();
    }
}

// The result is fixed listeners with negative priority in ascending order, then the scene-graph
// listeners, then fixed listeners with priority zero or more in ascending order. Example: fixed
// -5, 3 and 0 plus one node listener give -5, node, 0, 3.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) {
    std::vector<EventListener*> fixedBelow, sceneGraph, fixedAbove;
    for (EventListener* l : listeners_) {
        if (l->type_ != type || !l->registered_) continue;
        if (l->node_) sceneGraph.push_back(l);
        else if (l->fixedPriority_ < 0) fixedBelow.push_back(l);
        else fixedAbove.push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    std::stable_sort(fixedBelow.begin(), fixedBelow.end(), byPriority);
    std::stable_sort(fixedAbove.begin(), fixedAbove.end(), byPriority);
    // Scene-graph listeners go from higher global z to lower, then from later to earlier visit
    // order, so the node drawn on top hears first. Nodes not found in the running scene rank 0 and
    // come last among equal global z.
    if (sceneGraph.size() > 1) {
        std::unordered_map<const Node*, size_t> order;
        if (Scene* scene = Director::getInstance()->getRunningScene()) numberNodes(scene, order);
        auto rank = [&](const EventListener* l) {
            auto it = order.find(l->node_);
            return it == order.end() ? size_t(0) : it->second;
        };
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(), [&](const EventListener* a, const EventListener* b) {
            if (a->node_->getGlobalZOrder() != b->node_->getGlobalZOrder())
                return a->node_->getGlobalZOrder() > b->node_->getGlobalZOrder();
            return rank(a) > rank(b);
        });
    }
    std::vector<EventListener*> all = fixedBelow;
    all.insert(all.end(), sceneGraph.begin(), sceneGraph.end());
    all.insert(all.end(), fixedAbove.begin(), fixedAbove.end());
    return all;
}

// A listener that is bound to a node is called only while that node is running.
bool EventDispatcher::isCallable(EventListener* listener, unsigned long long addedFrom) const {
    // Listeners (re-)added after the event began hear from the next one.
    if (listener->order_ >= addedFrom) return false;
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    // Nested dispatches from inside callbacks raise the count, so no purge runs until the
    // outermost one ends.
    ++dispatching_;
    event->retain();
    // Any listener added or re-added from here on has an order of at least this value and is
    // skipped for this event.
    const unsigned long long addedFrom = nextOrder_;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event), addedFrom);
    } else {
        EventListener::Type type = EventListener::Type::CUSTOM;
        switch (event->getType()) {
            case Event::Type::KEYBOARD: type = EventListener::Type::KEYBOARD; break;
            case Event::Type::MOUSE: type = EventListener::Type::MOUSE; break;
            case Event::Type::ACCELERATION: type = EventListener::Type::ACCELERATION; break;
            default: break;
        }
        std::vector<EventListener*> listeners = orderedListeners(type);
        // The snapshot is retained so that a callback which removes a listener cannot free it
        // while the loop still refers to it.
        for (EventListener* l : listeners) l->retain();
        for (EventListener* l : listeners) {
            // A stop takes effect before the next listener, so the listener that stopped the event
            // still finishes its own callback.
            if (event->isStopped()) break;
            if (!isCallable(l, addedFrom)) continue;
            event->setCurrentTarget(l->node_);
            if (type == EventListener::Type::KEYBOARD) {
                auto* k = static_cast<EventKeyboard*>(event);
                auto* kl = static_cast<EventListenerKeyboard*>(l);
                auto& callback = k->isPressed() ? kl->onKeyPressed : kl->onKeyReleased;
                if (callback) callback(k->getKeyCode(), event);
            } else if (type == EventListener::Type::MOUSE) {
                auto* m = static_cast<EventMouse*>(event);
                auto* ml = static_cast<EventListenerMouse*>(l);
                switch (m->getMouseEventType()) {
                    case EventMouse::MouseEventType::MOUSE_DOWN: if (ml->onMouseDown) ml->onMouseDown(m); break;
                    case EventMouse::MouseEventType::MOUSE_UP: if (ml->onMouseUp) ml->onMouseUp(m); break;
                    case EventMouse::MouseEventType::MOUSE_MOVE: if (ml->onMouseMove) ml->onMouseMove(m); break;
                    case EventMouse::MouseEventType::MOUSE_SCROLL: if (ml->onMouseScroll) ml->onMouseScroll(m); break;
                    default: break;
                }
            } else if (type == EventListener::Type::ACCELERATION) {
                auto* a = static_cast<EventAcceleration*>(event);
                auto* al = static_cast<EventListenerAcceleration*>(l);
                // Each listener gets its own copy of the sample, so a callback that changes it
                // does not affect the event or the listeners after it.
                Acceleration sample = a->getAcceleration();
                if (al->onAccelerationEvent) al->onAccelerationEvent(&sample, event);
            }
        }
        for (EventListener* l : listeners) l->release();
    }
    // The target is cleared so the event does not keep pointing at the last listener's node after
    // dispatch.
    event->setCurrentTarget(nullptr);
    event->release();
    if (--dispatching_ == 0) purgeRemoved();
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event, unsigned long long addedFrom) {
    std::vector<EventListener*> oneByOne = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
    std::vector<EventListener*> allAtOnce = orderedListeners(EventListener::Type::TOUCH_ALL_AT_ONCE);
    for (EventListener* l : oneByOne) l->retain();
    for (EventListener* l : allAtOnce) l->retain();
    const EventTouch::EventCode code = event->getEventCode();
    // Touches that a swallowing listener claims are taken out of this list, and the all-at-once
    // listeners receive only what is left.
    std::vector<Touch*> remaining = event->getTouches();

    for (Touch* touch : event->getTouches()) {
        if (event->isStopped()) break;
        for (EventListener* base : oneByOne) {
            if (event->isStopped()) break;
            if (!isCallable(base, addedFrom)) continue;
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            event->setCurrentTarget(l->node_);
            bool claimed = false;
            // A touch is claimed when onTouchBegan returns true. The claim is kept only if the
            // listener is still registered, since the callback may have removed it.
            if (code == EventTouch::EventCode::BEGAN) {
                claimed = l->onTouchBegan && l->onTouchBegan(touch, event);
                if (claimed && l->registered_) {
                    touch->retain();
                    l->claimed_.push_back(touch);
                }
            } else {
                auto it = std::find(l->claimed_.begin(), l->claimed_.end(), touch);
                // Moves, ends and cancels reach only the listeners that claimed this touch when it
                // began.
                if (it == l->claimed_.end()) continue;
                claimed = true;
                if (code == EventTouch::EventCode::MOVED) {
                    if (l->onTouchMoved) l->onTouchMoved(touch, event);
                } else {
                    // Forget the touch first: the handler may remove the listener.
                    l->claimed_.erase(it);
                    auto& handler = code == EventTouch::EventCode::ENDED ? l->onTouchEnded : l->onTouchCancelled;
                    if (handler) handler(touch, event);
                    touch->release();
                }
            }
            // A swallowed touch goes to no further one-by-one listener. On BEGAN its id is noted
            // so mouseDown can tell that the left press was taken.
            if (claimed && l->swallow_) {
                if (code == EventTouch::EventCode::BEGAN) swallowedTouches_.insert(touch->getID());
                remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
                break;
            }
        }
    }

    // Example: with two touches where the first is swallowed, the all-at-once listeners get only
    // the second; with both swallowed they get nothing.
    if (!remaining.empty()) {
        for (EventListener* base : allAtOnce) {
            if (event->isStopped()) break;
            if (!isCallable(base, addedFrom)) continue;
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            event->setCurrentTarget(l->node_);
            switch (code) {
                case EventTouch::EventCode::BEGAN: if (l->onTouchesBegan) l->onTouchesBegan(remaining, event); break;
                case EventTouch::EventCode::MOVED: if (l->onTouchesMoved) l->onTouchesMoved(remaining, event); break;
                case EventTouch::EventCode::ENDED: if (l->onTouchesEnded) l->onTouchesEnded(remaining, event); break;
                case EventTouch::EventCode::CANCELLED:
                    if (l->onTouchesCancelled) l->onTouchesCancelled(remaining, event);
                    break;
            }
        }
    }
    for (EventListener* l : oneByOne) l->release();
    for (EventListener* l : allAtOnce) l->release();
}

void EventDispatcher::dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& touches) {
    EventTouch event;
    event.setEventCode(code);
    event.setTouches(touches);
    dispatchEvent(&event);
}

// A repeated id first cancels the touch still open under it, so listeners get an end before the
// new begin. The new Touch's reference is owned by activeTouches_.
void EventDispatcher::touchBegan(int id, const Vec2& location) {
    if (activeTouches_.count(id)) touchCancelled(id, location);
    auto* touch = new Touch();
    touch->setTouchInfo(id, location);
    activeTouches_[id] = touch;
    dispatchTouches(EventTouch::EventCode::BEGAN, {touch});
}

void EventDispatcher::touchMoved(int id, const Vec2& location) {
    auto it = activeTouches_.find(id);
    // Moves for ids with no open touch are ignored.
    if (it == activeTouches_.end()) return;
    Touch* touch = it->second;
    touch->moveTo(location);
    // Keeps the touch alive through the dispatch even if a handler ends it and so releases the
    // map's reference.
    touch->retain();
    dispatchTouches(EventTouch::EventCode::MOVED, {touch});
    touch->release();
}

void EventDispatcher::touchEnded(int id, const Vec2& location) {
    finishTouch(id, location, EventTouch::EventCode::ENDED);
}

void EventDispatcher::touchCancelled(int id, const Vec2& location) {
    finishTouch(id, location, EventTouch::EventCode::CANCELLED);
}

void EventDispatcher::finishTouch(int id, const Vec2& location, EventTouch::EventCode code) {
    auto it = activeTouches_.find(id);
    if (it == activeTouches_.end()) return;
    Touch* touch = it->second;
    // The touch leaves the map before the dispatch, so a nested end or cancel for the same id
    // finds nothing.
    activeTouches_.erase(it);
    if (touch->getLocation() != location) touch->moveTo(location);
    dispatchTouches(code, {touch});
    // The swallow mark is cleared only after the dispatch, so it lasts for the whole touch.
    swallowedTouches_.erase(id);
    touch->release();
}

void EventDispatcher::dispatchMouse(EventMouse::MouseEventType type, int button, const Vec2& location, float sx,
                                    float sy) {
    EventMouse event(type);
    // Setting the previous cursor first and then the new one makes getDelta the movement since the
    // last mouse event.
    event.setCursorPosition(lastCursor_.x, lastCursor_.y);
    event.setCursorPosition(location.x, location.y);
    event.setMouseButton(button);
    event.setScrollData(sx, sy);
    lastCursor_ = location;
    dispatchEvent(&event);
}

void EventDispatcher::mouseDown(int button, const Vec2& location) {
    // The left button is played as touch 0 before its mouse event, so touch listeners see it
    // first.
    if (button == EventMouse::BUTTON_LEFT) {
        leftButtonDown_ = true;
        touchBegan(0, location);
        leftPressSwallowed_ = swallowedTouches_.count(0) > 0;
        // A press swallowed as a touch sends no MOUSE_DOWN, but the cursor is still recorded so
        // the next delta stays correct.
        if (leftPressSwallowed_) {
            lastCursor_ = location;
            return;
        }
    }
    dispatchMouse(EventMouse::MouseEventType::MOUSE_DOWN, button, location, 0, 0);
}

void EventDispatcher::mouseUp(int button, const Vec2& location) {
    // touchEnded runs only when a left press was recorded, so a release without a press starts no
    // touch end.
    if (button == EventMouse::BUTTON_LEFT && leftButtonDown_) {
        leftButtonDown_ = false;
        touchEnded(0, location);
    }
    // A release whose press was swallowed sends no MOUSE_UP either, so mouse listeners see no
    // unmatched up.
    if (button == EventMouse::BUTTON_LEFT && leftPressSwallowed_) {
        leftPressSwallowed_ = false;
        lastCursor_ = location;
        return;
    }
    dispatchMouse(EventMouse::MouseEventType::MOUSE_UP, button, location, 0, 0);
}

void EventDispatcher::mouseMove(const Vec2& location) {
    // While the left button is held, each move also moves touch 0, and the mouse event reports the
    // left button as the one held.
    if (leftButtonDown_) touchMoved(0, location);
    dispatchMouse(EventMouse::MouseEventType::MOUSE_MOVE,
                  leftButtonDown_ ? EventMouse::BUTTON_LEFT : EventMouse::BUTTON_UNSET, location, 0, 0);
}

void EventDispatcher::mouseScroll(float scrollX, float scrollY, const Vec2& location) {
    dispatchMouse(EventMouse::MouseEventType::MOUSE_SCROLL, EventMouse::BUTTON_UNSET, location, scrollX, scrollY);
}

void EventDispatcher::handleSDLEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = engineMouseButton(e.button.button);
            if (button == EventMouse::BUTTON_UNSET) return;
            Vec2 location = windowToDesign(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) mouseDown(button, location);
            else mouseUp(button, location);
            return;
        }
        case SDL_MOUSEMOTION:
            mouseMove(windowToDesign(e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel has its sign reversed, and y is then negated so that positive
            // scrolling points towards the user. Example: y = 1 unflipped gives scrollY = -1.
            float direction = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            mouseScroll(direction * static_cast<float>(e.wheel.x), -direction * static_cast<float>(e.wheel.y),
                        lastCursor_);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Key repeats are dropped, so each press gives one pressed event and each release one
            // released event.
            if (e.key.repeat) return;
            EventKeyboard event(keyCodeFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            dispatchEvent(&event);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            GameControllers::handleDeviceEvent(e);
            return;
        // Controller buttons arrive as the keys of their controller codes.
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode code = GameControllers::keyCodeForButton(e.cbutton.button);
            // Controller buttons with no key code are ignored.
            if (code == KeyCode::None) return;
            EventKeyboard event(code, e.type == SDL_CONTROLLERBUTTONDOWN);
            dispatchEvent(&event);
            return;
        }
        default:
            return;
    }
}

}  // namespace engine
