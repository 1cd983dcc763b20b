/*
 * Holds a circle in the polygon's point list: at most two points, the centre and then a rim point.
 * Each edit that could break that shape is redirected.
 */
#include "model/resources/shapes/QVModelCircle.h"

QVModelCircle::QVModelCircle(const std::string& name) : QVModelIdentity(name) {}

QVModelCircle::QVModelCircle(const QVModelCircle& source) : QVModelIdentity(source) {}

void QVModelCircle::addPoint(const engine::Vec2& point, bool silent) {
    if (pointCount() >= 2) return;
    QVModelPolygon::addPoint(point, silent);
}

void QVModelCircle::insertPoint(std::size_t, const engine::Vec2&, bool silent) {
    if (isEmpty()) makeCircle(kDefaultRadius, engine::Vec2(), silent);
}

void QVModelCircle::removePoint(std::size_t, bool silent) { clearPoints(silent); }

void QVModelCircle::setPoint(std::size_t index, const engine::Vec2& point, bool silent) {
    const engine::Vec2 oldCentre = pointAt(0);
    QVModelPolygon::setPoint(index, point, true);
    // Example: centre (0,0) and rim (30,0); moving the centre to (10,5) moves the rim to (40,5).
    // Both writes are silent, so listeners get one notification.
    if (index == 0) QVModelPolygon::setPoint(1, pointAt(1) + (pointAt(0) - oldCentre), true);
    if (!silent) notifyChanged();
}

void QVModelCircle::addDefaultShape(const engine::Size& size, const engine::Vec2& offset, bool silent) {
    const bool usable = size.width > 0.0f || size.height > 0.0f;
    // One positive side is enough here, unlike the polygon default; a 100×50 size gives radius 30.
    makeCircle(usable ? (size.width + size.height) / 5.0f : kDefaultRadius, offset, silent);
}

float QVModelCircle::radius() const { return (pointAt(1) - pointAt(0)).length(); }

void QVModelCircle::makeCircle(float radius, const engine::Vec2& offset, bool silent) {
    // addPoint ignores points once two exist, so this only builds a circle on an empty list.
    addPoint({-offset.x, -offset.y}, true);
    addPoint({radius - offset.x, -offset.y}, true);
    if (!silent) notifyChanged();
}
