/*
 * Turns editor-point outlines into Box2D vertices and checks beforehand whether b2PolygonShape
 * would take them. qvScaledShapePoints scales and flips y. qvBox2DAcceptsPolygon then tests the
 * result for point count, finite values, welded points and a hull with area, looking only at the
 * first b2_maxPolygonVertices points. qvTurnsOneWay works on the unscaled editor points instead.
 */
#include "model/resources/shapes/QVShapeGeometry.h"

#include <algorithm>
#include <limits>

#include <box2d/b2_settings.h>

#include "base/QVNumericConversion.h"

namespace {

// Both the weld test and the hull stop at this count, so later points never count.
std::size_t hullInputCount(const std::vector<b2Vec2>& points) {
    return std::min<std::size_t>(points.size(), b2_maxPolygonVertices);
}

// Positive when origin, a, b turn counter-clockwise: origin (0, 0), a (1, 0), b (0, 1) gives 1.
// Doubles keep the area sum from losing float precision.
double cross(const b2Vec2& origin, const b2Vec2& a, const b2Vec2& b) {
    return (static_cast<double>(a.x) - origin.x) * (static_cast<double>(b.y) - origin.y) -
           (static_cast<double>(a.y) - origin.y) * (static_cast<double>(b.x) - origin.x);
}

// The turn at p1 on the way p0, p1, p2, in single precision, truncated toward zero.
int truncatedTurn(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2) {
    // The sign is the opposite of cross: (0, 0), (1, 0), (1, 1) gives −1. A turn smaller than 1 in
    // size, such as 0.6, becomes 0.
    const float turn = (p1.y - p0.y) * (p2.x - p0.x) - (p1.x - p0.x) * (p2.y - p0.y);
    return saturatingCast<int>(turn);
}

}  // namespace

std::vector<b2Vec2> qvScaledShapePoints(const std::vector<engine::Vec2>& points, float scaleX, float scaleY) {
    const std::size_t count = std::min(points.size(), kQVMaxScaledShapePoints);
    std::vector<b2Vec2> scaled;
    scaled.reserve(count);
    // The −0.05 on y flips the axis: (40, 20) at scales (1, 2) becomes (2, −2).
    for (std::size_t i = 0; i < count; ++i)
        scaled.emplace_back(points[i].x * scaleX * kQVPhysicsScale, points[i].y * scaleY * -kQVPhysicsScale);
    return scaled;
}

bool qvHasWeldedPoints(const std::vector<b2Vec2>& points) {
    const std::size_t count = hullInputCount(points);
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (b2DistanceSquared(points[i], points[j]) < kQVWeldDistanceSquared) return true;
    return false;
}

float qvHullArea(const std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> sorted(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(hullInputCount(points)));
    if (sorted.size() < 3) return 0.0f;
    std::sort(sorted.begin(), sorted.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });

    // Andrew's monotone chain: lower hull, then upper hull, counter-clockwise.
    std::vector<b2Vec2> hull(2 * sorted.size());
    std::size_t k = 0;
    // A point that does not turn left of the last two (cross ≤ 0) pops them, so duplicates and
    // collinear points drop out.
    for (const b2Vec2& p : sorted) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0) --k;
        hull[k++] = p;
    }
    // The upper pass walks back from the second-last point. lower stops it from popping the lower
    // hull, and pushing the first point again closes the loop.
    for (std::size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0) --k;
        hull[k++] = sorted[i];
    }
    if (k < 4) return 0.0f;  // the first point closes the loop, so a triangle needs four entries

    double twiceArea = 0.0;
    // Fan from hull[0]; the closing duplicate adds a zero triangle. The unit square gives
    // twiceArea 2, so area 1.
    for (std::size_t i = 1; i + 1 < k; ++i) twiceArea += cross(hull[0], hull[i], hull[i + 1]);
    return narrowToFloat(twiceArea / 2.0);
}

bool qvAllFinite(const std::vector<b2Vec2>& points) {
    return std::all_of(points.begin(), points.end(), [](const b2Vec2& p) { return p.IsValid(); });
}

bool qvBox2DAcceptsPolygon(const std::vector<b2Vec2>& points) {
    // NaN points are ruled out before the hull sort compares them.
    if (points.size() < 3 || !qvAllFinite(points) || qvHasWeldedPoints(points)) return false;
    const float area = qvHullArea(points);
    return area > kQVMinimumHullArea && area < std::numeric_limits<float>::infinity();
}

bool qvTurnsOneWay(const std::vector<engine::Vec2>& points) {
    const std::size_t count = points.size();
    if (count < 3) return false;
    int first = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The indices wrap, so the last two turns run through the first points.
        const int turn = truncatedTurn(points[i], points[(i + 1) % count], points[(i + 2) % count]);
        if (i == 0) {
            first = turn;
            if (first == 0) return true;
            continue;
        }
        // After a non-zero first turn, a zero turn fails as well as an opposite one.
        if (first < 0 && turn >= 0) return false;
        if (first > 0 && turn <= 0) return false;
    }
    return true;
}
