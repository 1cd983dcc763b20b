#pragma once

#include <string>

#include "components/QVComponent.h"
#include "screens/QVPObjectTouchHandler.h"

class QVPInputController;

namespace engine {
class Node;
}

// "Pressed" and "Released" for one control button of the 2D screen, named in
// "UI Buttons" after its first minus sign, or ("kScreen") for any touch of the
// window; "kNone" reacts to nothing. An unconnected "Enabled" gives the
// starting state; a connected one waits for its first signal.
class QVComponentUIButton : public QVComponent, public QVPObjectTouchHandler {
public:
    ~QVComponentUIButton() override;

    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch*, engine::Event*) override {}
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    void onControlPressed(engine::Node* node);
    void onControlReleased(engine::Node* node);

    bool inputEnabled() const { return inputEnabled_; }

private:
    bool isMyControl(engine::Node* node) const;
    void listenToControls();

    bool inputEnabled_ = false;
    std::string controlName_;
    bool hasControlName_ = false;
    // Retained while listening, so the listeners leave the controller they joined.
    QVPInputController* controller_ = nullptr;
};
