/*
 * Records where a touch started, where it was last and where it is now; the in-view forms flip y
 * against the window height.
 */
#include "engine/base/Touch.h"

#include "engine/base/Director.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

Vec2 Touch::toView(const Vec2& point) {
    return Vec2(point.x, Director::getInstance()->getWinSize().height - point.y);
}

}  // namespace engine
