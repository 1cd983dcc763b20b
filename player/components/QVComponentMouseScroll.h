/*
 * Declares the wheel component. Its init registers the listener, so no scroll is emitted before
 * init runs.
 */
#pragma once

#include "components/QVComponent.h"
#include "screens/QVMouseHandler.h"

// The wheel's movement on "Scroll".
class QVComponentMouseScroll : public QVComponent, public QVMouseHandler {
public:
    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void mouseScroll(engine::EventMouse* event) override;
};
