/*
 * Builds and manipulates 4x4 matrices stored column-major in m, with translation in m[12..14] and
 * points treated as column vectors multiplied on the right. The factories start from the default
 * matrix, used as the identity, and fill only their own slots; degenerate arguments give IDENTITY
 * rather than a division by zero. inverse and determinant share the ColumnMinors expansion.
 * decompose recovers translation, signed scale and rotation, and getScale and getRotation go
 * through it.
 */
#include "engine/math/Mat4.h"

#include <cmath>
#include <cstring>

#include "engine/math/MathUtil.h"

namespace engine {

namespace {

// A determinant this close to zero means the matrix flattens space: its
// inverse would be all infinities.
constexpr float kSingularDeterminant = 1e-30f;

// A scale axis shorter than this carries no direction for the rotation.
constexpr float kMinScale = 1e-6f;

// The two-by-two minors of the first two columns (a) and of the last two (b):
// the determinant and the adjugate are both built from them.
struct ColumnMinors {
    // a0..a5 pair up rows of columns 0 and 1 (a0 uses rows 0 and 1, a1 rows 0 and 2, up to a5 with
    // rows 2 and 3); b0..b5 do the same for columns 2 and 3.
    float a0, a1, a2, a3, a4, a5;
    float b0, b1, b2, b3, b4, b5;

    explicit ColumnMinors(const float* m)
        : a0(m[0] * m[5] - m[1] * m[4]),
          a1(m[0] * m[6] - m[2] * m[4]),
          a2(m[0] * m[7] - m[3] * m[4]),
          a3(m[1] * m[6] - m[2] * m[5]),
          a4(m[1] * m[7] - m[3] * m[5]),
          a5(m[2] * m[7] - m[3] * m[6]),
          b0(m[8] * m[13] - m[9] * m[12]),
          b1(m[8] * m[14] - m[10] * m[12]),
          b2(m[8] * m[15] - m[11] * m[12]),
          b3(m[9] * m[14] - m[10] * m[13]),
          b4(m[9] * m[15] - m[11] * m[13]),
          b5(m[10] * m[15] - m[11] * m[14]) {}

    // Expansion by complementary minors: each minor of the first two columns multiplies the minor
    // of the last two on the other two rows, with alternating sign; e.g. a0 (rows 0, 1) pairs with
    // b5 (rows 2, 3).
    float determinant() const { return a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0; }
};

}  // namespace

Mat4 Mat4::createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
    // z points from the target to the eye, so the camera looks down its own -z.
    const Vec3 zAxis = (eye - target).getNormalized();
    const Vec3 xAxis = up.getNormalized().cross(zAxis).getNormalized();
    const Vec3 yAxis = zAxis.cross(xAxis).getNormalized();
    Mat4 r;
    // The rows are the camera axes, and the last column moves the eye to the origin; e.g. eye (0,
    // 0, 5) looking at the origin with up along y gives m[14] = -5.
    r.m[0] = xAxis.x;  r.m[4] = xAxis.y;  r.m[8] = xAxis.z;   r.m[12] = -xAxis.dot(eye);
    r.m[1] = yAxis.x;  r.m[5] = yAxis.y;  r.m[9] = yAxis.z;   r.m[13] = -yAxis.dot(eye);
    r.m[2] = zAxis.x;  r.m[6] = zAxis.y;  r.m[10] = zAxis.z;  r.m[14] = -zAxis.dot(eye);
    return r;
}

Mat4 Mat4::createPerspective(float fieldOfViewDegrees, float aspectRatio, float zNear, float zFar) {
    const float tanHalf = std::tan(degreesToRadians(fieldOfViewDegrees) * 0.5f);
    // A zero field of view, a zero aspect ratio or equal near and far planes would divide by zero,
    // so IDENTITY comes back instead.
    if (tanHalf == 0.0f || aspectRatio == 0.0f || zNear == zFar || !std::isfinite(tanHalf)) {
        return IDENTITY;
    }
    const float f = 1.0f / tanHalf;
    Mat4 r = ZERO;
    r.m[0] = f / aspectRatio;
    r.m[5] = f;
    r.m[10] = (zFar + zNear) / (zNear - zFar);
    // This slot puts -z into w, so the later division by w gives the foreshortening; m[10] and
    // m[14] map z = -zNear to -1 and z = -zFar to +1.
    r.m[11] = -1.0f;
    r.m[14] = 2.0f * zFar * zNear / (zNear - zFar);
    return r;
}

Mat4 Mat4::createOrthographic(float width, float height, float zNear, float zFar) {
    const float hw = width * 0.5f;
    const float hh = height * 0.5f;
    return createOrthographicOffCenter(-hw, hw, -hh, hh, zNear, zFar);
}

Mat4 Mat4::createOrthographicOffCenter(float left, float right, float bottom, float top,
                                       float zNear, float zFar) {
    // Equal bounds on any axis would divide by zero, so IDENTITY comes back.
    if (left == right || bottom == top || zNear == zFar) {
        return IDENTITY;
    }
    Mat4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = 2.0f / (zNear - zFar);
    // Example: left 0 and right 100 give m[0] = 0.02 and m[12] = -1, so x = 0 maps to -1 and x =
    // 100 to +1.
    r.m[12] = (left + right) / (left - right);
    r.m[13] = (top + bottom) / (bottom - top);
    r.m[14] = (zNear + zFar) / (zNear - zFar);
    return r;
}

Mat4 Mat4::createTranslation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::createScale(float x, float y, float z) {
    Mat4 r;
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

Mat4 Mat4::createRotation(const Quaternion& q) {
    const float n = q.lengthSquared();
    // A zero quaternion holds no rotation, so IDENTITY comes back. Scaling by 2 / n lets q have
    // any non-zero length.
    if (n == 0.0f) {
        return IDENTITY;
    }
    const float s = 2.0f / n;
    const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    Mat4 r;
    r.m[0] = 1.0f - yy - zz;  r.m[4] = xy - wz;         r.m[8] = xz + wy;
    r.m[1] = xy + wz;         r.m[5] = 1.0f - xx - zz;  r.m[9] = yz - wx;
    r.m[2] = xz - wy;         r.m[6] = yz + wx;         r.m[10] = 1.0f - xx - yy;
    return r;
}

Mat4 Mat4::createRotation(const Vec3& axis, float angle) {
    return createRotation(Quaternion::createFromAxisAngle(axis, angle));
}

Mat4 Mat4::createRotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Mat4 r;
    r.m[5] = c;  r.m[9] = -s;
    // Example: angle pi/2 turns the y axis (0, 1, 0) into (0, 0, 1).
    r.m[6] = s;  r.m[10] = c;
    return r;
}

Mat4 Mat4::createRotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Mat4 r;
    r.m[0] = c;   r.m[8] = s;
    r.m[2] = -s;  r.m[10] = c;
    return r;
}

Mat4 Mat4::createRotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Mat4 r;
    r.m[0] = c;  r.m[4] = -s;
    r.m[1] = s;  r.m[5] = c;
    return r;
}

void Mat4::set(const float* columnMajor) {
    std::memcpy(m, columnMajor, sizeof(m));
}

float Mat4::determinant() const {
    return ColumnMinors(m).determinant();
}

bool Mat4::inverse() {
    const ColumnMinors minors(m);
    const float det = minors.determinant();
    // The absolute test catches tiny determinants of either sign, and the isfinite test catches
    // NaN and infinities; on false the matrix is left untouched.
    if (std::fabs(det) <= kSingularDeterminant || !std::isfinite(det)) {
        return false;
    }
    // The adjugate in column-major order, each entry a 3x3 cofactor written with the shared 2x2
    // minors; divided by det, it is the inverse.
    const float adjugate[16] = {
        m[5] * minors.b5 - m[6] * minors.b4 + m[7] * minors.b3,
        -m[1] * minors.b5 + m[2] * minors.b4 - m[3] * minors.b3,
        m[13] * minors.a5 - m[14] * minors.a4 + m[15] * minors.a3,
        -m[9] * minors.a5 + m[10] * minors.a4 - m[11] * minors.a3,
        -m[4] * minors.b5 + m[6] * minors.b2 - m[7] * minors.b1,
        m[0] * minors.b5 - m[2] * minors.b2 + m[3] * minors.b1,
        -m[12] * minors.a5 + m[14] * minors.a2 - m[15] * minors.a1,
        m[8] * minors.a5 - m[10] * minors.a2 + m[11] * minors.a1,
        m[4] * minors.b4 - m[5] * minors.b2 + m[7] * minors.b0,
        -m[0] * minors.b4 + m[1] * minors.b2 - m[3] * minors.b0,
        m[12] * minors.a4 - m[13] * minors.a2 + m[15] * minors.a0,
        -m[8] * minors.a4 + m[9] * minors.a2 - m[11] * minors.a0,
        -m[4] * minors.b3 + m[5] * minors.b1 - m[6] * minors.b0,
        m[0] * minors.b3 - m[1] * minors.b1 + m[2] * minors.b0,
        -m[12] * minors.a3 + m[13] * minors.a1 - m[14] * minors.a0,
        m[8] * minors.a3 - m[9] * minors.a1 + m[10] * minors.a0,
    };
    const float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) {
        m[i] = adjugate[i] * invDet;
    }
    return true;
}

void Mat4::transpose() {
    for (int column = 0; column < 4; ++column) {
        for (int row = column + 1; row < 4; ++row) {
            // Only the entries below the diagonal are swapped with their mirrors, so each pair is
            // swapped once; looping over every row would swap them back.
            std::swap(m[column * 4 + row], m[row * 4 + column]);
        }
    }
}

Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 r = ZERO;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // A row of this times a column of other, so this * other applies other first to a
                // column vector.
                sum += m[k * 4 + row] * other.m[column * 4 + k];
            }
            r.m[column * 4 + row] = sum;
        }
    }
    return r;
}

bool Mat4::operator==(const Mat4& other) const {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != other.m[i]) {
            return false;
        }
    }
    return true;
}

// w is 1 for a point (the translation applies) and 0 for a direction; the fourth row is skipped,
// so there is no division by w.
Vec3 Mat4::transformVector(float x, float y, float z, float w) const {
    return {x * m[0] + y * m[4] + z * m[8] + w * m[12],
            x * m[1] + y * m[5] + z * m[9] + w * m[13],
            x * m[2] + y * m[6] + z * m[10] + w * m[14]};
}

Vec4 Mat4::transformVector(const Vec4& v) const {
    return {v.x * m[0] + v.y * m[4] + v.z * m[8] + v.w * m[12],
            v.x * m[1] + v.y * m[5] + v.z * m[9] + v.w * m[13],
            v.x * m[2] + v.y * m[6] + v.z * m[10] + v.w * m[14],
            v.x * m[3] + v.y * m[7] + v.z * m[11] + v.w * m[15]};
}

bool Mat4::decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const {
    if (translation) {
        *translation = getTranslation();
    }
    Vec3 axes[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
    Vec3 s(axes[0].length(), axes[1].length(), axes[2].length());
    // A negative triple product means a reflection, which a rotation cannot hold, so it is folded
    // into a negative x scale.
    if (axes[0].dot(axes[1].cross(axes[2])) < 0.0f) {
        s.x = -s.x;
    }
    if (scale) {
        *scale = s;
    }
    if (!rotation) {
        return true;
    }
    const float lengths[3] = {s.x, s.y, s.z};
    int degenerate = 0;
    int missing = 0;
    for (int i = 0; i < 3; ++i) {
        // An axis shorter than kMinScale is left undivided and remembered, because dividing by its
        // length would give no usable direction.
        if (std::fabs(lengths[i]) < kMinScale) {
            ++degenerate;
            missing = i;
            continue;
        }
        axes[i] /= lengths[i];
    }
    if (degenerate > 1) {
        *rotation = Quaternion::IDENTITY;
        // With two or more flat axes the rotation cannot be recovered, so the identity comes back
        // with false.
        return false;
    }
    if (degenerate == 1) {
        // The flattened axis is rebuilt perpendicular to the other two, right-handed.
        axes[missing] = axes[(missing + 1) % 3].cross(axes[(missing + 2) % 3]).getNormalized();
    }
    *rotation = Quaternion::createFromAxes(axes[0], axes[1], axes[2]);
    return true;
}

Vec3 Mat4::getScale() const {
    Vec3 s;
    decompose(&s, nullptr, nullptr);
    return s;
}

Quaternion Mat4::getRotation() const {
    Quaternion q;
    // The return value is dropped, so a matrix flat on two axes gives the identity rotation.
    decompose(nullptr, &q, nullptr);
    return q;
}

}  // namespace engine
