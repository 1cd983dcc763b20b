#pragma once

#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static const AffineTransform IDENTITY;

    // The 2D part of a 4x4 matrix (x and y columns and translation).
    static AffineTransform fromMat4(const Mat4& m);
    // The 4x4 matrix that acts as this transform in the z = 0 plane and keeps z.
    Mat4 toMat4() const;

    constexpr bool operator==(const AffineTransform& t) const {
        return a == t.a && b == t.b && c == t.c && d == t.d && tx == t.tx && ty == t.ty;
    }
    constexpr bool operator!=(const AffineTransform& t) const { return !(*this == t); }
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty);
AffineTransform AffineTransformMakeIdentity();
// Rotations are counter-clockwise, in radians.
AffineTransform AffineTransformMakeTranslation(float tx, float ty);
AffineTransform AffineTransformMakeRotation(float angle);
AffineTransform AffineTransformMakeScale(float sx, float sy);
// Each of these applies its operation first, then t.
AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty);
AffineTransform AffineTransformRotate(const AffineTransform& t, float angle);
AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy);
// t1 applied first, then t2.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2);
bool AffineTransformEqualToTransform(const AffineTransform& t1, const AffineTransform& t2);
// The inverse; a transform that flattens the plane has none and comes back unchanged.
AffineTransform AffineTransformInvert(const AffineTransform& t);

Vec2 PointApplyAffineTransform(const Vec2& point, const AffineTransform& t);
// Sizes are vectors: the translation does not apply.
Size SizeApplyAffineTransform(const Size& size, const AffineTransform& t);
// The axis-aligned box of the four transformed corners.
Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& t);
// The same with the z = 0 plane of a 4x4 matrix (no division by w).
Vec2 PointApplyTransform(const Vec2& point, const Mat4& m);
Rect RectApplyTransform(const Rect& rect, const Mat4& m);

}  // namespace engine
