#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "screens/QVPObjectTouchHandler.h"

class QVModelObjectSwipeControl;

// An invisible area of a screen that turns quick swipes into the input
// actions 13 (left), 14 (right), 15 (up) and 16 (down).
class QVPObjectSwipeControl : public engine::Node, public QVPObjectTouchHandler {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    enum Direction { kNone = 0, kLeft = 1, kRight = 2, kUp = 3, kDown = 4 };
    // A swipe covers more than this many points within the time window.
    static constexpr float kThreshold = 30.0f;
    static constexpr std::chrono::milliseconds kWindow{500};

    explicit QVPObjectSwipeControl(std::shared_ptr<QVModelObjectSwipeControl> model);
    ~QVPObjectSwipeControl() override;

    // Ends the gesture and sends the direction's action.
    void swipe(int direction);

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    bool isSwiping() const { return active_; }
    // Replaces the steady clock (null restores it).
    static void setClock(Clock clock);

private:
    void endGesture();

    std::shared_ptr<QVModelObjectSwipeControl> model_;
    // An explicit flag: a gesture may start anywhere, the window's edges included.
    bool active_ = false;
    engine::Vec2 swipeStart_;
    std::chrono::steady_clock::time_point swipeStartTime_;
};
