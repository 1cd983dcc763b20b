/*
 * Follows one touch that starts inside the control's touch area. If the touch moves more than
 * kThreshold points along an axis within kWindow, it sends one swipe action to the input
 * controller. touchBegan records the start point and time, and touchMoved checks the elapsed time
 * and the distance. swipe or touchEnded then ends the gesture, so each touch yields at most one
 * action. One replaceable clock serves every control.
 */
#include "objects/QVPObjectSwipeControl.h"

#include "engine/base/Touch.h"
#include "model/objects/controls/QVModelObjectSwipeControl.h"
#include "objects/QVPTouchArea.h"
#include "screens/QVPInputController.h"
#include "world3d/QVObjectModelHolder.h"

namespace {

// Actions are this plus the direction: left (1) gives 13, and down (4) gives 16.
constexpr int kFirstSwipeAction = 12;

QVPObjectSwipeControl::Clock& swipeClock() {
    static QVPObjectSwipeControl::Clock installed;
    return installed;
}

// An empty installed clock falls back to the steady clock.
std::chrono::steady_clock::time_point now() { return swipeClock() ? swipeClock()() : std::chrono::steady_clock::now(); }

}  // namespace

void QVPObjectSwipeControl::setClock(Clock replacement) { swipeClock() = std::move(replacement); }

QVPObjectSwipeControl::QVPObjectSwipeControl(std::shared_ptr<QVModelObjectSwipeControl> model)
    : model_(std::move(model)) {
    init();
    if (model_) {
        setPosition(model_->getPositionAt(0.0f, 0));
        setUserObject(QVObjectModelHolder::create(model_));
    }
    registerTouchListener(1);
}

QVPObjectSwipeControl::~QVPObjectSwipeControl() = default;

void QVPObjectSwipeControl::endGesture() {
    active_ = false;
    swipeStart_ = engine::Vec2::ZERO;
    swipeStartTime_ = {};
}

void QVPObjectSwipeControl::swipe(int direction) {
    endGesture();
    // kNone and out-of-range values end the gesture without sending an action.
    if (direction < kLeft || direction > kDown) return;
    QVPInputController::getInstance()->dispatchKey(this, kFirstSwipeAction + direction, 0);
}

bool QVPObjectSwipeControl::touchBegan(engine::Touch* touch, engine::Event*) {
    if (!model_ || !isInTouchArea(*model_, convertToNodeSpace(touch->getLocation()))) return false;
    active_ = true;
    swipeStart_ = touch->getLocationInView();
    swipeStartTime_ = now();
    return true;
}

void QVPObjectSwipeControl::touchMoved(engine::Touch* touch, engine::Event*) {
    if (!active_) return;
    // A touch still moving after the window ends the gesture without an action, and a new touch is
    // needed.
    if (now() - swipeStartTime_ >= kWindow) {
        endGesture();
        return;
    }
    // View y grows downward; horizontal movement wins.
    const engine::Vec2 d = touch->getLocationInView() - swipeStart_;
    // Horizontal movement is tested first: a move of (35, -50) counts as right, not up.
    if (d.x > kThreshold) swipe(kRight);
    else if (d.x < -kThreshold) swipe(kLeft);
    else if (d.y > kThreshold) swipe(kDown);
    else if (d.y < -kThreshold) swipe(kUp);
}

void QVPObjectSwipeControl::touchEnded(engine::Touch*, engine::Event*) { endGesture(); }
