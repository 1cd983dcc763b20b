#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace engine {

// A 4x4 matrix for column vectors, stored column by column as OpenGL takes it:
// m[column * 4 + row], so the translation sits in m[12], m[13], m[14].
// Products read right to left: (A * B) applied to v is A applied to (B applied to v).
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Mat4() = default;
    explicit Mat4(const float* columnMajor) { set(columnMajor); }
    // The sixteen elements row by row, as a matrix is written on paper.
    constexpr Mat4(float m11, float m12, float m13, float m14,
                   float m21, float m22, float m23, float m24,
                   float m31, float m32, float m33, float m34,
                   float m41, float m42, float m43, float m44)
        : m{m11, m21, m31, m41, m12, m22, m32, m42, m13, m23, m33, m43, m14, m24, m34, m44} {}

    static const Mat4 IDENTITY;
    static const Mat4 ZERO;

    // A view matrix: the eye at the origin looking down -z, `up` towards +y.
    static Mat4 createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
    // A right-handed projection onto OpenGL's clip space (depth -1 at near, 1 at
    // far); the field of view is vertical, in degrees. Degenerate arguments give
    // the identity rather than infinities.
    static Mat4 createPerspective(float fieldOfViewDegrees, float aspectRatio, float zNear, float zFar);
    static Mat4 createOrthographic(float width, float height, float zNear, float zFar);
    static Mat4 createOrthographicOffCenter(float left, float right, float bottom, float top,
                                            float zNear, float zFar);
    static Mat4 createTranslation(const Vec3& t) { return createTranslation(t.x, t.y, t.z); }
    static Mat4 createTranslation(float x, float y, float z);
    static Mat4 createScale(const Vec3& s) { return createScale(s.x, s.y, s.z); }
    static Mat4 createScale(float x, float y, float z);
    // The rotation of q, which need not be of unit length; the zero quaternion gives the identity.
    static Mat4 createRotation(const Quaternion& q);
    // Rotation by `angle` radians about `axis` (normalised here).
    static Mat4 createRotation(const Vec3& axis, float angle);
    static Mat4 createRotationX(float angle);
    static Mat4 createRotationY(float angle);
    static Mat4 createRotationZ(float angle);

    void set(const float* columnMajor);
    void setIdentity() { *this = IDENTITY; }
    void setZero() { *this = ZERO; }
    bool isIdentity() const { return *this == IDENTITY; }

    float determinant() const;
    // Inverts in place. A singular matrix has no inverse: it stays unchanged and the answer is false.
    bool inverse();
    // The inverse, or this matrix unchanged when it is singular.
    Mat4 getInversed() const { Mat4 r = *this; r.inverse(); return r; }
    void transpose();
    Mat4 getTransposed() const { Mat4 r = *this; r.transpose(); return r; }

    // this := this * other.
    void multiply(const Mat4& other) { *this = *this * other; }
    Mat4 operator*(const Mat4& other) const;
    Mat4& operator*=(const Mat4& other) { multiply(other); return *this; }
    Vec4 operator*(const Vec4& v) const { return transformVector(v); }
    bool operator==(const Mat4& other) const;
    bool operator!=(const Mat4& other) const { return !(*this == other); }

    // Each of these post-multiplies: this := this * T, R or S.
    void translate(float x, float y, float z) { multiply(createTranslation(x, y, z)); }
    void translate(const Vec3& t) { translate(t.x, t.y, t.z); }
    void rotate(const Quaternion& q) { multiply(createRotation(q)); }
    void rotate(const Vec3& axis, float angle) { multiply(createRotation(axis, angle)); }
    void rotateX(float angle) { multiply(createRotationX(angle)); }
    void rotateY(float angle) { multiply(createRotationY(angle)); }
    void rotateZ(float angle) { multiply(createRotationZ(angle)); }
    void scale(float s) { scale(s, s, s); }
    void scale(float x, float y, float z) { multiply(createScale(x, y, z)); }
    void scale(const Vec3& s) { scale(s.x, s.y, s.z); }

    // This matrix applied to (x, y, z, w), first three components; no division by w.
    Vec3 transformVector(float x, float y, float z, float w) const;
    Vec4 transformVector(const Vec4& v) const;
    // A direction: w = 0, the translation does not apply.
    Vec3 transformVector(const Vec3& v) const { return transformVector(v.x, v.y, v.z, 0.0f); }
    void transformVector(Vec3* v) const { *v = transformVector(*v); }
    // A point: w = 1, no division by the resulting w.
    Vec3 transformPoint(const Vec3& p) const { return transformVector(p.x, p.y, p.z, 1.0f); }
    void transformPoint(Vec3* p) const { *p = transformPoint(*p); }

    // Splits this matrix into translation * rotation * scale; any output may be
    // null. A mirroring matrix gets a negative x scale. When one scale axis is
    // zero the rotation is completed from the other two; when more are, the
    // rotation is the identity and the answer is false.
    bool decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const;
    Vec3 getTranslation() const { return {m[12], m[13], m[14]}; }
    Vec3 getScale() const;
    Quaternion getRotation() const;

    // The basis vectors: +x right, +y up, -z forward.
    Vec3 getRightVector() const { return {m[0], m[1], m[2]}; }
    Vec3 getLeftVector() const { return -getRightVector(); }
    Vec3 getUpVector() const { return {m[4], m[5], m[6]}; }
    Vec3 getDownVector() const { return -getUpVector(); }
    Vec3 getBackVector() const { return {m[8], m[9], m[10]}; }
    Vec3 getForwardVector() const { return -getBackVector(); }
};

inline constexpr Mat4 Mat4::IDENTITY{};
inline constexpr Mat4 Mat4::ZERO{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace engine
