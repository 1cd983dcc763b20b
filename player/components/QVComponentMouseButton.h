#pragma once

#include "components/QVComponent.h"
#include "screens/QVMouseHandler.h"

// One mouse button, numbered in "Mouse Buttons" as the engine numbers them,
// as "Pressed" and "Released".
class QVComponentMouseButton : public QVComponent, public QVMouseHandler {
public:
    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void mouseDown(engine::EventMouse* event) override;
    void mouseUp(engine::EventMouse* event) override;

private:
    int button_ = 0;
};
