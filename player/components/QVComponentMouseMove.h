#pragma once

#include "components/QVComponent.h"
#include "screens/QVMouseHandler.h"

// The cursor on "Position" at every move, y measured down from the window's top.
class QVComponentMouseMove : public QVComponent, public QVMouseHandler {
public:
    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void mouseMove(engine::EventMouse* event) override;
};
