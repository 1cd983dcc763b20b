#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger (on the desktop: the left mouse button, id 0) from its start to
// its end. Locations are design points; "in view" forms have y down from the
// top of the design area, the plain forms y up.
class Touch : public Ref {
public:
    enum class DispatchMode { ALL_AT_ONCE, ONE_BY_ONE };

    Touch() = default;
    int getID() const { return id_; }
    // Starts a touch at a point (y up): start, previous and current coincide.
    void setTouchInfo(int id, const Vec2& location);
    // Moves the touch; the last location becomes the previous one.
    void moveTo(const Vec2& location);

    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    Vec2 getLocationInView() const { return toView(location_); }
    Vec2 getPreviousLocationInView() const { return toView(previous_); }
    Vec2 getStartLocationInView() const { return toView(start_); }

private:
    static Vec2 toView(const Vec2& point);

    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
