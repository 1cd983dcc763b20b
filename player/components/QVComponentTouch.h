#pragma once

#include "components/QVComponent.h"
#include "screens/QVPObjectTouchHandler.h"

// Any touch of the window as "Pressed" and "Released", while its "Enabled"
// input last received true. There is no hit test.
class QVComponentTouch : public QVComponent, public QVPObjectTouchHandler {
public:
    QVComponentTouch();

    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch*, engine::Event*) override {}
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    bool inputEnabled_ = false;
    bool touching_ = false;
};
