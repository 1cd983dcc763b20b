/*
 * Shared googletest predicates for the math tests. Each compares two values within a tolerance
 * (1e-4 by default) and returns an AssertionResult whose failure message prints both values, so
 * EXPECT_TRUE(near(...)) shows what differed. Vec2 and Vec3 use their own fuzzyEquals, and Mat4 is
 * compared element by element. Quaternions can be compared either as rotations, where the sign
 * does not matter, or component by component.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace mathtest {

// inline constexpr gives every test file that includes this header one shared definition.
inline constexpr float kTolerance = 1e-4f;

inline ::testing::AssertionResult near(const engine::Vec2& a, const engine::Vec2& b,
                                       float tolerance = kTolerance) {
    // How the tolerance is applied is decided by Vec2::fuzzyEquals, not here.
    if (a.fuzzyEquals(b, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") != (" << b.x << ", " << b.y << ")";
}

inline ::testing::AssertionResult near(const engine::Vec3& a, const engine::Vec3& b,
                                       float tolerance = kTolerance) {
    if (a.fuzzyEquals(b, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

inline ::testing::AssertionResult near(const engine::Mat4& a, const engine::Mat4& b,
                                       float tolerance = kTolerance) {
    // Stops at the first element out of tolerance and reports its index in storage order, which is
    // column-major.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "element " << i << ": " << a.m[i] << " != " << b.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// q and -q are the same rotation.
inline ::testing::AssertionResult sameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float tolerance = kTolerance) {
    // For unit quaternions |a · b| is 1 exactly when they give the same rotation. For q and -q the
    // dot product is -1, and its absolute value 1 passes. Non-unit inputs do not reach 1, so both
    // must be normalised.
    if (std::fabs(std::fabs(a.dot(b)) - 1.0f) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w
                                         << ") is not the rotation (" << b.x << ", " << b.y << ", "
                                         << b.z << ", " << b.w << ")";
}

// Unlike sameRotation, q and -q fail here, so this is used where the sign of a result is itself
// expected.
inline ::testing::AssertionResult sameComponents(const engine::Quaternion& a, const engine::Quaternion& b,
                                                 float tolerance = kTolerance) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
        std::fabs(a.z - b.z) <= tolerance && std::fabs(a.w - b.w) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w
                                         << ") != (" << b.x << ", " << b.y << ", " << b.z << ", "
                                         << b.w << ")";
}

}  // namespace mathtest
