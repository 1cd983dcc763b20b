/*
 * Builds, combines, inverts and applies 2D affine transforms, with a point (x, y) mapped by the
 * linear part [a b; c d] as a row vector, then (tx, ty) added. Rect transforms map the four
 * corners through a point function and take their bounding box; one helper serves both the affine
 * and the 4x4 cases. The Mat4 conversions move the six values to and from column-major slots 0, 1,
 * 4, 5, 12 and 13.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The first corner seeds the bounds, so no sentinel values are needed, and the width and height
// come out non-negative.
Rect boundsOfCorners(const Vec2 (&corners)[4]) {
    float minX = corners[0].x, maxX = corners[0].x;
    float minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

template <typename Apply>
Rect applyToCorners(const Rect& rect, Apply apply) {
    const Vec2 corners[4] = {
        apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
        apply(Vec2(rect.getMinX(), rect.getMaxY())), apply(Vec2(rect.getMaxX(), rect.getMaxY())),
    };
    return boundsOfCorners(corners);
}

}  // namespace

AffineTransform AffineTransform::fromMat4(const Mat4& m) {
    return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
}

Mat4 AffineTransform::toMat4() const {
    // The other ten slots keep the default Mat4 values, the same base createTranslation builds on.
    Mat4 r;
    r.m[0] = a;
    r.m[1] = b;
    r.m[4] = c;
    r.m[5] = d;
    r.m[12] = tx;
    r.m[13] = ty;
    return r;
}

AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return {a, b, c, d, tx, ty};
}

AffineTransform AffineTransformMakeIdentity() {
    return AffineTransform::IDENTITY;
}

AffineTransform AffineTransformMakeTranslation(float tx, float ty) {
    return {1.0f, 0.0f, 0.0f, 1.0f, tx, ty};
}

AffineTransform AffineTransformMakeRotation(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Example: angle pi/2 gives a = 0, b = 1, c = -1, d = 0, so (1, 0) maps to (0, 1).
    return {c, s, -s, c, 0.0f, 0.0f};
}

AffineTransform AffineTransformMakeScale(float sx, float sy) {
    return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f};
}

AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty) {
    // Passing the new translation as t1 makes it act before t; e.g. translating a scale-by-2
    // transform by (1, 0) maps the origin to (2, 0).
    return AffineTransformConcat(AffineTransformMakeTranslation(tx, ty), t);
}

AffineTransform AffineTransformRotate(const AffineTransform& t, float angle) {
    return AffineTransformConcat(AffineTransformMakeRotation(angle), t);
}

AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy) {
    return AffineTransformConcat(AffineTransformMakeScale(sx, sy), t);
}

AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2) {
    // The row-vector product t1 times t2: t1's translation is carried through t2's linear part
    // before t2's own translation is added.
    return {t1.a * t2.a + t1.b * t2.c,
            t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx,
            t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

bool AffineTransformEqualToTransform(const AffineTransform& t1, const AffineTransform& t2) {
    return t1 == t2;
}

AffineTransform AffineTransformInvert(const AffineTransform& t) {
    const float det = t.a * t.d - t.b * t.c;
    // A zero or non-finite determinant has no usable inverse, so t comes back as it is instead of
    // a transform full of infinities.
    if (det == 0.0f || !std::isfinite(det)) {
        return t;
    }
    const float inv = 1.0f / det;
    // The inverse translation is minus the inverse linear part applied to (tx, ty); e.g. a pure
    // translation (3, 4) inverts to (-3, -4).
    return {t.d * inv,
            -t.b * inv,
            -t.c * inv,
            t.a * inv,
            (t.c * t.ty - t.d * t.tx) * inv,
            (t.b * t.tx - t.a * t.ty) * inv};
}

Vec2 PointApplyAffineTransform(const Vec2& point, const AffineTransform& t) {
    return {t.a * point.x + t.c * point.y + t.tx, t.b * point.x + t.d * point.y + t.ty};
}

Size SizeApplyAffineTransform(const Size& size, const AffineTransform& t) {
    return {t.a * size.width + t.c * size.height, t.b * size.width + t.d * size.height};
}

Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& t) {
    return applyToCorners(rect, [&](const Vec2& p) { return PointApplyAffineTransform(p, t); });
}

Vec2 PointApplyTransform(const Vec2& point, const Mat4& m) {
    const Vec3 p = m.transformPoint(Vec3(point.x, point.y, 0.0f));
    return {p.x, p.y};
}

Rect RectApplyTransform(const Rect& rect, const Mat4& m) {
    return applyToCorners(rect, [&](const Vec2& p) { return PointApplyTransform(p, m); });
}

}  // namespace engine
