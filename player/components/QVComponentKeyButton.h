#pragma once

#include "components/QVComponent.h"
#include "components/QVPObjectKeyHandler.h"

// One key of the keyboard as "Pressed" and "Released" signals; the model names
// the key by its game key value.
class QVComponentKeyButton : public QVComponent, public QVPObjectKeyHandler {
public:
    void keyPressed(int keyCode, engine::Event* event) override;
    void keyReleased(int keyCode, engine::Event* event) override;

private:
    bool isMyKey(int keyCode) const;
};
