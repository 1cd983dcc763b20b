/*
 * Vector, curve and rotation helpers over the engine's Vec3, Quaternion and Mat4. They cover cubic
 * Bézier points, tangents and length estimates, a closest-point search along a polyline, a
 * quadratic ease, and degree-based Euler conversions (one pair negating z). They also build a
 * look-at rotation and split a matrix into translation, rotation and scale. The anonymous helpers
 * read Mat4's m array so that column i starts at m[i * 4].
 */
#include "app/QVMath3D.h"

#include <algorithm>
#include <cmath>

using engine::Mat4;
using engine::Quaternion;
using engine::Vec3;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
// The tolerance applies to squared column lengths and to the determinant when deciding whether a
// matrix is a pure rotation.
constexpr float kUnitTolerance = 1e-5f;

struct HalfAngle {
    float c, s;
    explicit HalfAngle(float degrees) {
        // The half angle is in radians: 90 degrees gives h of about 0.785, so c and s are both
        // about 0.707.
        float h = degrees * kDegreesToRadians / 2.0f;
        c = std::cos(h);
        s = std::sin(h);
    }
};

float determinant3(const Vec3& a, const Vec3& b, const Vec3& c) { return a.dot(b.cross(c)); }

Vec3 column(const Mat4& m, int index) { return {m.m[index * 4], m.m[index * 4 + 1], m.m[index * 4 + 2]}; }

Mat4 fromColumns(const Vec3& x, const Vec3& y, const Vec3& z) {
    Mat4 r;
    const Vec3* axes[3] = {&x, &y, &z};
    for (int i = 0; i < 3; ++i) {
        r.m[i * 4] = axes[i]->x;
        r.m[i * 4 + 1] = axes[i]->y;
        r.m[i * 4 + 2] = axes[i]->z;
        r.m[i * 4 + 3] = 0.0f;
    }
    r.m[12] = r.m[13] = r.m[14] = 0.0f;
    r.m[15] = 1.0f;
    return r;
}

// The translation is subtracted, leaving only the direction the matrix gives the Y axis.
Vec3 imageOfUnitY(const Mat4& m) { return m.transformPoint(Vec3(0.0f, 1.0f, 0.0f)) - m.getTranslation(); }

}  // namespace

Vec3 cubicBezierVec3(float t, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    float u = 1.0f - t;
    // This is the Bernstein form: t = 0 gives p0, t = 1 gives p3, and t = 0.5 weights the points
    // 1/8, 3/8, 3/8 and 1/8.
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vec3 cubicBezierTangent(float t, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    float u = 1.0f - t;
    // The derivative of the Bernstein form, normalised so that only its direction is returned.
    Vec3 tangent = (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
    return tangent.getNormalized();
}

float cubicBezierLength(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    float length = 0.0f;
    Vec3 previous = p0;
    // Sums ten chords at t = 0.1 to 1.0. The result is never longer than the true arc length and
    // is exact for a straight curve.
    for (int i = 1; i <= 10; ++i) {
        Vec3 point = cubicBezierVec3(static_cast<float>(i) / 10.0f, p0, p1, p2, p3);
        length += previous.distance(point);
        previous = point;
    }
    return length;
}

float sampleCubicBezierSegments(const std::vector<Vec3>& points, std::vector<Vec3>& out) {
    float length = 0.0f;
    // Reads whole groups of four points, dropping 1 to 3 trailing points; 8 points give 2 curves
    // and append 22 samples. out is appended to, never cleared, and the gap between two curves is
    // not added to the length.
    for (std::size_t first = 0; first + 4 <= points.size(); first += 4) {
        const Vec3* p = &points[first];
        for (int i = 0; i <= 10; ++i) {
            Vec3 point = cubicBezierVec3(static_cast<float>(i) / 10.0f, p[0], p[1], p[2], p[3]);
            if (i > 0) length += out.back().distance(point);
            out.push_back(point);
        }
    }
    return length;
}

float polylineClosestDistance(const std::vector<Vec3>& points, const Vec3& q, Vec3* closest) {
    // An empty list returns 0 and leaves closest untouched.
    if (points.empty()) return 0.0f;
    if (points.size() == 1) {
        if (closest) *closest = points.front();
        return 0.0f;
    }
    std::size_t bestSegment = 0;
    // Candidates are each segment's end point and any foot that falls inside its segment;
    // points[0] itself is never a candidate.
    Vec3 bestPoint = points[1];
    float bestDistance = q.distanceSquared(bestPoint);
    auto consider = [&](std::size_t segment, const Vec3& candidate) {
        float distance = q.distanceSquared(candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestSegment = segment;
            bestPoint = candidate;
        }
    };
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const Vec3& a = points[k];
        const Vec3& b = points[k + 1];
        Vec3 ab = b - a;
        // When a and b coincide, t is 0/0 = NaN, the inside test below fails, and only b is
        // considered.
        float t = (q - a).dot(ab) / ab.dot(ab);
        Vec3 foot = a + ab * t;
        // A foot lies inside the segment when the distances through it add up to the segment's
        // length within 0.01. For example, with a = (0,0,0), b = (1,0,0) and q = (2,1,0), t is 2
        // and 2 + 1 - 1 exceeds 0.01, so only b counts.
        if (std::fabs(a.distance(foot) + foot.distance(b) - a.distance(b)) <= 0.01f) consider(k, foot);
        consider(k, b);
    }
    if (closest) *closest = bestPoint;
    float along = 0.0f;
    // The result is the distance along the line. For points (0,0,0), (1,0,0), (1,1,0) and q =
    // (1.2,0.5,0), the best foot is (1,0.5,0) on segment 1, giving 1 + 0.5 = 1.5.
    for (std::size_t k = 0; k < bestSegment; ++k) along += points[k].distance(points[k + 1]);
    return along + points[bestSegment].distance(bestPoint);
}

float easeInOutQuad(float t) {
    float u = 2.0f * t;
    // t = 0.25 gives 0.125, t = 0.5 gives 0.5 from the second branch, and t = 0.75 gives 0.875.
    if (u < 1.0f) return u * u / 2.0f;
    return -((u - 1.0f) * (u - 3.0f) - 1.0f) / 2.0f;
}

Quaternion quaternionFromEuler(const Vec3& degrees) { return quaternionFromEuler3f(degrees.x, degrees.y, degrees.z); }

Quaternion quaternionFromEuler3f(float x, float y, float z) {
    HalfAngle hx(x), hy(y), hz(z);
    float cx = hx.c, sx = hx.s, cy = hy.c, sy = hy.s, cz = hz.c, sz = hz.s;
    // All-zero angles give (0, 0, 0, 1) in the constructor's argument order.
    return {cz * cy * sx + sz * sy * cx, cz * sy * cx - sz * cy * sx, sz * cy * cx - cz * sy * sx,
            sz * sy * sx + cz * cy * cx};
}

Quaternion quaternionFromEulerNegZ(const Vec3& degrees) {
    return quaternionFromEulerNegZ3f(degrees.x, degrees.y, degrees.z);
}

Quaternion quaternionFromEulerNegZ3f(float x, float y, float z) {
    // Only z is negated before halving, so the z angle turns the opposite way to
    // quaternionFromEuler3f.
    HalfAngle hx(x), hy(y), hz(-z);
    float cx = hx.c, sx = hx.s, cy = hy.c, sy = hy.s, cz = hz.c, sz = hz.s;
    return {cy * sx * cz - sy * cx * sz, sy * cx * cz + cy * sx * sz, cy * cx * sz - sy * sx * cz,
            sy * sx * sz + cy * cx * cz};
}

Vec3 eulerNegZFromQuaternion(const Quaternion& q) {
    float x = std::atan2(2.0f * (q.z * q.y + q.w * q.x), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    float sine = 2.0f * (q.w * q.y - q.z * q.x);
    // Rounding can push sine just past ±1, where asin would give NaN. std::clamp passes a NaN
    // through unchanged, so NaN is replaced with 1 (90 degrees) first.
    sine = std::isnan(sine) ? 1.0f : std::clamp(sine, -1.0f, 1.0f);
    float y = std::asin(sine);
    // z is negated to match quaternionFromEulerNegZ.
    float z = -std::atan2(2.0f * (q.w * q.z + q.y * q.x), 1.0f - 2.0f * (q.z * q.z + q.y * q.y));
    return {x * kRadiansToDegrees, y * kRadiansToDegrees, z * kRadiansToDegrees};
}

float quaternionAngle(const Quaternion& a, const Quaternion& b) {
    float d = std::clamp(a.dot(b), -1.0f, 1.0f);
    // Using fabs(d) treats q and -q as the same rotation. The result is in radians, from 0 to π,
    // and not in degrees.
    return 2.0f * std::acos(std::fabs(d));
}

Quaternion lookAtQuaternion(const Vec3& eye, const Vec3& target, const Vec3& up) {
    Vec3 u = up.getNormalized();
    // Needs eye to differ from target and up not to be parallel to eye - target; otherwise a
    // vector here or in the cross product is zero.
    Vec3 zAxis = (eye - target).getNormalized();
    Vec3 xAxis = u.cross(zAxis).getNormalized();
    // Recomputing y from z and x keeps the basis orthogonal even when up is not perpendicular to
    // the view direction.
    Vec3 yAxis = zAxis.cross(xAxis).getNormalized();
    return Quaternion::createFromRotationMatrix(fromColumns(xAxis, yAxis, zAxis)).getNormalized();
}

void decomposeMat4(const Mat4& m, Vec3* translation, Quaternion* rotation, Vec3* scale) {
    if (translation) *translation = m.getTranslation();
    Vec3 c0 = column(m, 0), c1 = column(m, 1), c2 = column(m, 2);
    bool unitBasis = std::fabs(c0.lengthSquared() - 1.0f) <= kUnitTolerance &&
                     std::fabs(c1.lengthSquared() - 1.0f) <= kUnitTolerance &&
                     std::fabs(c2.lengthSquared() - 1.0f) <= kUnitTolerance;
    // Unit columns with a determinant of 1 form a pure rotation, so the matrix is used directly
    // and the scale is (1, 1, 1).
    if (std::fabs(determinant3(c0, c1, c2) - 1.0f) <= kUnitTolerance && unitBasis) {
        if (scale) *scale = Vec3(1.0f, 1.0f, 1.0f);
        if (rotation) *rotation = Quaternion::createFromRotationMatrix(m);
        return;
    }
    Vec3 e0 = c0.getNormalized();
    // Gram-Schmidt: each column has its parts along the earlier axes removed, which gives an
    // orthonormal basis and drops any shear.
    Vec3 e1 = (c1 - e0 * e0.dot(c1)).getNormalized();
    Vec3 e2 = (c2 - e0 * e0.dot(c2) - e1 * e1.dot(c2)).getNormalized();
    // A negative determinant means a mirror. With columns (-1,0,0), (0,1,0), (0,0,1), flipping
    // gives axes (1,0,0), (0,-1,0), (0,0,-1), so the scale becomes (-1,-1,-1) and the rotation is
    // a half turn about x.
    if (determinant3(e0, e1, e2) < 0.0f) {
        e0 = -e0;
        e1 = -e1;
        e2 = -e2;
    }
    if (scale) *scale = Vec3(e0.dot(c0), e1.dot(c1), e2.dot(c2));
    if (rotation) *rotation = Quaternion::createFromRotationMatrix(fromColumns(e0, e1, e2));
}

Vec3 lerpTransformedDirections(float t, const Mat4& m1, const Mat4& m2) {
    // A plain lerp with no normalisation: at t = 0.5, two opposite directions give the zero
    // vector.
    return imageOfUnitY(m1) * (1.0f - t) + imageOfUnitY(m2) * t;
}
