#pragma once

#include "components/QVComponent.h"
#include "screens/QVPObjectTouchHandler.h"

// Every touch as a joystick on "X" and "Y": the touch's window position
// ("kControlStyleAbsolute") or its movement since it began, each plus "Offest"
// and times "Scale". Positions are window points with y growing downwards.
class QVComponentJoystick : public QVComponent, public QVPObjectTouchHandler {
public:
    QVComponentJoystick();

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    bool isAbsolute() const;
    void emitPosition();

    engine::Vec2 touchStart_;
    engine::Vec2 position_;
};
