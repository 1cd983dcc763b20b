#pragma once

namespace engine {
class Event;
class EventListenerKeyboard;
}  // namespace engine

// Mixed into components that hear the keyboard directly: a keyboard listener
// at a fixed priority on the director's event dispatcher, removed again with
// the component. Key codes are the engine's, as numbers.
class QVPObjectKeyHandler {
public:
    virtual ~QVPObjectKeyHandler();
    QVPObjectKeyHandler(const QVPObjectKeyHandler&) = delete;
    QVPObjectKeyHandler& operator=(const QVPObjectKeyHandler&) = delete;

    virtual void keyPressed(int keyCode, engine::Event* event) = 0;
    virtual void keyReleased(int keyCode, engine::Event* event) = 0;

protected:
    // Listens at once, at the priority every input component uses.
    QVPObjectKeyHandler();

private:
    engine::EventListenerKeyboard* listener_ = nullptr;
};
