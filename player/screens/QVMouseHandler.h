#pragma once

namespace engine {
class EventListenerMouse;
class EventMouse;
}  // namespace engine

// What an object that takes mouse events through its own mouse listener
// implements; every handler does nothing unless overridden. The listener goes
// with the object.
class QVMouseHandler {
public:
    virtual ~QVMouseHandler();

    virtual void mouseDown(engine::EventMouse* event) { (void)event; }
    virtual void mouseUp(engine::EventMouse* event) { (void)event; }
    virtual void mouseMove(engine::EventMouse* event) { (void)event; }
    virtual void mouseScroll(engine::EventMouse* event) { (void)event; }

    // Adds a listener calling the four handlers to the engine's dispatcher with the fixed priority.
    void registerMouseListener(int priority);
    engine::EventListenerMouse* mouseListener() const { return mouseListener_; }

protected:
    QVMouseHandler() = default;
    QVMouseHandler(const QVMouseHandler&) = delete;
    QVMouseHandler& operator=(const QVMouseHandler&) = delete;

private:
    // Kept retained, as the touch handler keeps its listener.
    engine::EventListenerMouse* mouseListener_ = nullptr;
};
