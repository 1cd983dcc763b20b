#pragma once

#include <memory>

#include "engine/math/Vec2.h"
#include "objects/QVPObjectManipulator.h"
#include "screens/QVPObjectTouchHandler.h"

// The on-screen stick: a drag that begins on it moves the controlled
// characters, by the distance from where it began (stick mode) or by each
// movement (drag mode), turned by the model's rotation.
class QVPObjectButtonJoystick : public QVPObjectManipulator, public QVPObjectTouchHandler {
public:
    static QVPObjectButtonJoystick* create(const std::shared_ptr<QVModelObjectManipulator>& model);

    // Also places the stick where the model is at the start.
    void setModel(const std::shared_ptr<QVModelObjectManipulator>& model) override;

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    engine::Vec2 touchStartInView() const { return touchStartInView_; }

private:
    QVPObjectButtonJoystick() = default;
    // A view-space movement with y pointing up, turned by the model's rotation.
    engine::Vec2 turned(engine::Vec2 viewDelta) const;

    engine::Vec2 touchStartInView_;
};
