#pragma once

#include <set>

#include "engine/math/Vec2.h"
#include "screens/QVMouseHandler.h"
#include "screens/QVPObjectTouchHandler.h"

// The touch and mouse state that scripts read. Positions are design points
// with x from the left and y down from the window's top edge. One instance,
// created on first use with its touch and mouse listeners at priority 1; the
// application's launch replaces it.
class QVInputHandler : public QVPObjectTouchHandler, public QVMouseHandler {
public:
    static QVInputHandler* getInstance();
    // Deletes the instance and its listeners; the next getInstance builds a fresh one.
    static void destroyInstance();

    // Every touch that begins restarts the state, and the first that ends clears it.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void mouseDown(engine::EventMouse* event) override;
    void mouseUp(engine::EventMouse* event) override;
    void mouseMove(engine::EventMouse* event) override;

    bool touchActive = false;
    engine::Vec2 touchStart;
    engine::Vec2 touchCurrent;
    // The engine's mouse-button numbers held now.
    std::set<int> pressedButtons;
    engine::Vec2 mousePosition;

private:
    QVInputHandler() = default;
};
