#pragma once

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// What an object that takes touches through its own one-by-one listener
// implements. The listener claims no touch for itself (no swallowing) and has
// no cancel callback, so a cancelled touch reaches no handler. It goes with
// the object.
class QVPObjectTouchHandler {
public:
    virtual ~QVPObjectTouchHandler();

    // True claims the touch: its moves and its end follow.
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event) = 0;
    virtual void touchMoved(engine::Touch* touch, engine::Event* event) = 0;
    virtual void touchEnded(engine::Touch* touch, engine::Event* event) = 0;

    // Adds the handler's listener to the engine's dispatcher with the fixed
    // priority. Always false; the answer has no use.
    bool registerTouchListener(int priority);
    engine::EventListenerTouchOneByOne* touchListener() const { return touchListener_; }
    // Takes the listener out of the dispatcher now, before the object is gone.
    void unregisterTouchListener();

protected:
    QVPObjectTouchHandler() = default;
    QVPObjectTouchHandler(const QVPObjectTouchHandler&) = delete;
    QVPObjectTouchHandler& operator=(const QVPObjectTouchHandler&) = delete;

private:
    // Kept retained, so that the destructor can take it out whatever the
    // dispatcher did with it meanwhile.
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
