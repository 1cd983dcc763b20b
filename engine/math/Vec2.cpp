/*
 * Vec2's out-of-line operations: angles from atan2 of cross and dot, projection, rotation about a
 * pivot, and line and segment tests built on one cross-product solve, isLineIntersect, whose s and
 * t the segment and point queries reuse.
 */
#include "engine/math/Vec2.h"

#include "engine/math/MathUtil.h"

namespace engine {

namespace {

// P lies on segment A-B (a degenerate segment is the point A).
bool isPointOnSegment(const Vec2& P, const Vec2& A, const Vec2& B) {
    // An exactly zero cross puts P on line A-B; the range check then keeps it between the ends.
    if ((B - A).cross(P - A) != 0.0f) {
        return false;
    }
    return P.x >= std::min(A.x, B.x) && P.x <= std::max(A.x, B.x) &&
           P.y >= std::min(A.y, B.y) && P.y <= std::max(A.y, B.y);
}

}  // namespace

void Vec2::normalize() {
    const float n = lengthSquared();
    if (n < kMinLengthSquared) {
        return;
    }
    *this /= std::sqrt(n);
}

float Vec2::getAngle(const Vec2& v) const {
    // e.g. UNIT_X to UNIT_Y: cross 1, dot 0, so pi/2; the reverse order gives -pi/2.
    return std::atan2(cross(v), dot(v));
}

float Vec2::angle(const Vec2& a, const Vec2& b) {
    return std::atan2(std::fabs(a.cross(b)), a.dot(b));
}

Vec2 Vec2::project(const Vec2& v) const {
    const float n = v.lengthSquared();
    if (n < kMinLengthSquared) {
        return ZERO;
    }
    // e.g. (2,3) onto (4,0): dot 8 over 16 gives (2,0).
    return v * (dot(v) / n);
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float angle) const {
    // Moves to the pivot, rotates by a unit vector, then moves back.
    return pivot + (*this - pivot).rotate(forAngle(angle));
}

void Vec2::clamp(const Vec2& min, const Vec2& max) {
    x = clampf(x, min.x, max.x);
    y = clampf(y, min.y, max.y);
}

bool Vec2::isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D,
                           float* s, float* t) {
    const Vec2 r = B - A;
    const Vec2 q = D - C;
    const float denominator = r.cross(q);
    if (denominator == 0.0f) {
        return false;
    }
    const Vec2 ac = C - A;
    // With A(0,0) B(2,0) C(1,-1) D(1,1): denominator 4, s = 2/4 and t = 2/4, both meeting at
    // (1,0).
    if (s) {
        *s = ac.cross(q) / denominator;
    }
    if (t) {
        *t = ac.cross(r) / denominator;
    }
    return true;
}

bool Vec2::isLineParallel(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    if (A == B || C == D) {
        return false;
    }
    return (B - A).cross(D - C) == 0.0f;
}

bool Vec2::isLineOverlap(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    // Parallel, and C lies on line A-B.
    return isLineParallel(A, B, C, D) && (B - A).cross(C - A) == 0.0f;
}

bool Vec2::isSegmentIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    float s = 0.0f;
    float t = 0.0f;
    if (isLineIntersect(A, B, C, D, &s, &t)) {
        // Both parameters in [0, 1] put the crossing inside both segments.
        return s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
    }
    // Parallel or degenerate: they meet only if an end point of one lies on the other.
    return isPointOnSegment(C, A, B) || isPointOnSegment(D, A, B) ||
           isPointOnSegment(A, C, D) || isPointOnSegment(B, C, D);
}

Vec2 Vec2::getIntersectPoint(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    float s = 0.0f;
    if (!isLineIntersect(A, B, C, D, &s, nullptr)) {
        return ZERO;
    }
    return A + (B - A) * s;
}

}  // namespace engine
