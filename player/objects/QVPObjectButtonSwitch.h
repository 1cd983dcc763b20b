#pragma once

#include <map>
#include <memory>

#include "objects/QVPObjectButton.h"

class QVModelObjectButton;

// An on/off toggle: each press flips it and raises input action 11 (now on)
// or 12 (now off). Its state outlives the screen in switchStates. At rest it
// shows its normal image while on and its selected image while off, so that
// the player sees which way it is set.
class QVPObjectButtonSwitch : public QVPObjectButton {
public:
    static constexpr int kSwitchedOn = 11;
    static constexpr int kSwitchedOff = 12;

    void setModel(const std::shared_ptr<QVModelObjectButton>& model) override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    bool isOn() const { return on_; }

private:
    // Which image shows: the disabled one while disabled, the selected one while
    // pressed or off, the normal one otherwise.
    void showState();

    bool on_ = true;
};

// The last state of every switch by its model; a world's restart and the end
// of its game empty it.
std::map<std::shared_ptr<QVModelObjectButton>, bool>& switchStates();
