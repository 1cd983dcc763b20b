/*
 * Tests Mat4 against hand-worked matrices and points: column-major storage, look-at and projection
 * builders, the degenerate cases that give the identity, inversion, decomposition into scale,
 * rotation and translation, and the difference between points and vectors. It also covers the
 * in-place builders that multiply on the right. A parameterised suite at the end checks each way
 * of building a matrix by where the matrix sends one point. Comparisons use the tolerant
 * predicates from MathExpect.h.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/math/Mat4.h"
#include "engine/math/MathUtil.h"
#include "engine/math/MathExpect.h"

using engine::Mat4;
using engine::Quaternion;
using engine::Vec3;
using engine::Vec4;
using mathtest::near;
using mathtest::sameRotation;

TEST(Mat4, StoresColumnsWithTheTranslationInElementsTwelveToFourteen) {
    const Mat4 t = Mat4::createTranslation(1, 2, 3);
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    // The sixteen constructor arguments are read row by row, while m holds the matrix column by
    // column.
    const Mat4 rows(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(rows.m[1], 5.0f);  // row 1, column 0
    EXPECT_EQ(rows.m[4], 2.0f);  // row 0, column 1
}

TEST(Mat4, LookAtMatchesKnownMatrices) {
    // From +z towards the origin: no rotation, the world moves 5 away.
    EXPECT_TRUE(near(Mat4::createLookAt({0, 0, 5}, Vec3::ZERO, Vec3::UNIT_Y),
                     Mat4::createTranslation(0, 0, -5)));
    // From +x towards the origin: x maps to the view's depth.
    const Mat4 side(0, 0, -1, 0,
                    0, 1, 0, 0,
                    1, 0, 0, -5,
                    0, 0, 0, 1);
    // Row 2 of side is (1, 0, 0, -5), so view depth is x - 5: the eye at x = 5 lands at depth 0
    // and the origin at -5, ahead of a camera looking down -z; row 0 sends world -z to view x.
    EXPECT_TRUE(near(Mat4::createLookAt({5, 0, 0}, Vec3::ZERO, Vec3::UNIT_Y), side));
}

TEST(Mat4, LookAtPutsTheEyeAtTheOriginAndTheTargetAhead) {
    struct Case {
        Vec3 eye, target, up;
    };
    const Case cases[] = {
        {{1, 2, 3}, {4, -1, 0}, {0, 1, 0}},
        {{0, 10, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-3, 0, 2}, {5, 5, 5}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const Mat4 view = Mat4::createLookAt(c.eye, c.target, c.up);
        // For any eye, target and up, the eye must map to the origin.
        EXPECT_TRUE(near(view.transformPoint(c.eye), Vec3::ZERO));
        // The view looks down -z, so the target lands on that axis at minus its distance from the
        // eye.
        EXPECT_TRUE(near(view.transformPoint(c.target), {0, 0, -c.eye.distance(c.target)}));
        // Up need not be perpendicular to the view direction, so only the sign of its view y is
        // checked.
        EXPECT_GT(view.transformVector(c.up).y, 0.0f);
    }
}

TEST(Mat4, PerspectiveMatchesKnownValues) {
    // The field of view is in degrees: 90 gives f = 1 / tan(45°) = 1, m[0][0] = f / aspect = 0.5,
    // m[2][2] = (far + near) / (near - far) = 4 / -2 = -2, and m[2][3] = 2 * far * near / (near -
    // far) = -3.
    const Mat4 p = Mat4::createPerspective(90.0f, 2.0f, 1.0f, 3.0f);
    const Mat4 expected(0.5f, 0, 0, 0,
                        0, 1, 0, 0,
                        0, 0, -2, -3,
                        0, 0, -1, 0);
    EXPECT_TRUE(near(p, expected));
    // The near plane maps to depth -1, the far plane to +1.
    const Vec4 nearPoint = p * Vec4(0, 0, -1, 1);
    const Vec4 farPoint = p * Vec4(0, 0, -3, 1);
    // At z = -1, clip z is -2 * -1 - 3 = -1 and w is 1; at z = -3, clip z is 6 - 3 = 3 and w is 3,
    // so the depths are -1 and +1.
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-6f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-6f);
}

TEST(Mat4, OrthographicOffCenterMapsTheBoxOntoClipSpace) {
    // Scale is 2 / (right - left) = 2 / 200 = 0.01 and 2 / (top - bottom) = 0.02, and offset is
    // -(right + left) / (right - left) = -1. Depth scale is -2 / (far - near) = -1 with offset 0,
    // so (200, 100, -1) lands on (1, 1, 1).
    const Mat4 o = Mat4::createOrthographicOffCenter(0, 200, 0, 100, -1, 1);
    const Mat4 expected(0.01f, 0, 0, -1,
                        0, 0.02f, 0, -1,
                        0, 0, -1, 0,
                        0, 0, 0, 1);
    EXPECT_TRUE(near(o, expected));
    EXPECT_TRUE(near(o.transformPoint({200, 100, -1}), {1, 1, 1}));
    // Here depth scale is -2 / 10 = -0.2 and offset is -12 / 10 = -1.2, so z = -1 gives 0.2 - 1.2
    // = -1 and z = -11 gives 2.2 - 1.2 = 1.
    const Mat4 centred = Mat4::createOrthographicOffCenter(-5, 5, -2, 2, 1, 11);
    EXPECT_TRUE(near(centred.transformPoint({-5, -2, -1}), {-1, -1, -1}));
    EXPECT_TRUE(near(centred.transformPoint({5, 2, -11}), {1, 1, 1}));
    // createOrthographic takes a width and height centred on the origin, so width 10 and height 4
    // give the same box as left -5, right 5, bottom -2, top 2.
    EXPECT_TRUE(near(Mat4::createOrthographic(10, 4, 1, 11), centred));
}

TEST(Mat4, DegenerateProjectionsGiveTheIdentity) {
    // A zero aspect, a zero field of view, equal near and far planes and equal left and right
    // edges would each divide by zero, so each returns the identity instead.
    EXPECT_EQ(Mat4::createPerspective(60, 0, 1, 10), Mat4::IDENTITY);
    EXPECT_EQ(Mat4::createPerspective(0, 1, 1, 10), Mat4::IDENTITY);
    EXPECT_EQ(Mat4::createPerspective(60, 1, 5, 5), Mat4::IDENTITY);
    EXPECT_EQ(Mat4::createOrthographicOffCenter(1, 1, 0, 1, 0, 1), Mat4::IDENTITY);
}

TEST(Mat4, InverseOfASingularMatrixLeavesItUnchanged) {
    const Mat4 singular[] = {
        Mat4::ZERO,
        Mat4::createScale(1, 0, 1),
        Mat4(1, 2, 3, 4,
             2, 4, 6, 8,
             0, 1, 0, 0,
             0, 0, 0, 1),
    };
    for (const Mat4& s : singular) {
        Mat4 m = s;
        // A failed inverse reports false and leaves the matrix as it was, and getInversed then
        // returns the matrix itself. In the third matrix row 1 is twice row 0, which makes it
        // singular without any zero element on the diagonal.
        EXPECT_FALSE(m.inverse());
        EXPECT_EQ(m, s);
        EXPECT_EQ(s.getInversed(), s);
    }
}

TEST(Mat4, InverseUndoesTheMatrix) {
    Mat4 m = Mat4::createTranslation(3, -2, 7);
    m.rotate(Vec3(1, 2, 3), 0.7f);
    m.scale(2, 0.5f, 3);
    // The perspective factor gives a bottom row other than (0, 0, 0, 1), so inverse must handle a
    // general 4x4 matrix and not only an affine one.
    const Mat4 withProjection = Mat4::createPerspective(60, 1.5f, 0.5f, 100) * m;
    for (const Mat4& a : {m, withProjection}) {
        Mat4 inv = a;
        ASSERT_TRUE(inv.inverse());
        // The inverse is checked on both sides, since a one-sided check could pass for a matrix
        // that is not the true inverse.
        EXPECT_TRUE(near(a * inv, Mat4::IDENTITY));
        EXPECT_TRUE(near(inv * a, Mat4::IDENTITY));
    }
}

TEST(Mat4, DecomposeRoundTrip) {
    struct Case {
        Vec3 translation;
        Vec3 eulerDegrees;
        Vec3 scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {30, 0, 0}, {2, 2, 2}},
        {{-5, 0, 9}, {10, 45, -120}, {1, 3, 0.5f}},
        {{0, 4, 0}, {0, 0, 170}, {-2, 1, 1}},
        {{50, -50, 25}, {-80, 20, 60}, {0.02f, 0.02f, 0.02f}},
    };
    for (const Case& c : cases) {
        const Quaternion r = Quaternion::createFromEulerAngles(c.eulerDegrees);
        // Built as T * R * S so the scale acts first, which is the order decompose must undo. The
        // cases include a negative x scale, uneven scales and a tiny uniform scale of 0.02.
        const Mat4 m = Mat4::createTranslation(c.translation) * Mat4::createRotation(r) *
                       Mat4::createScale(c.scale);
        Vec3 scale, translation;
        Quaternion rotation;
        ASSERT_TRUE(m.decompose(&scale, &rotation, &translation));
        EXPECT_TRUE(near(translation, c.translation));
        EXPECT_TRUE(near(scale, c.scale));
        EXPECT_TRUE(sameRotation(rotation, r));
        // Rebuilding from the parts must give back m, which holds even where the decomposition
        // differs from the inputs by an equivalent sign.
        EXPECT_TRUE(near(Mat4::createTranslation(translation) * Mat4::createRotation(rotation) *
                             Mat4::createScale(scale),
                         m));
    }
}

TEST(Mat4, DecomposeCompletesARotationFlattenedOnOneAxis) {
    const Quaternion r = Quaternion::createFromAxisAngle({0, 1, 0}, 0.5f);
    // A zero z scale leaves the third column empty, yet decompose still succeeds, returns the two
    // nonzero scales and recovers the rotation; nullptr skips the translation output.
    const Mat4 flat = Mat4::createRotation(r) * Mat4::createScale(2, 3, 0);
    Vec3 scale;
    Quaternion rotation;
    EXPECT_TRUE(flat.decompose(&scale, &rotation, nullptr));
    EXPECT_TRUE(near(scale, {2, 3, 0}));
    EXPECT_TRUE(sameRotation(rotation, r));

    // With two zero axes the rotation cannot be recovered, so decompose returns false and sets the
    // rotation to the identity.
    EXPECT_FALSE(Mat4::createScale(1, 0, 0).decompose(nullptr, &rotation, nullptr));
    EXPECT_EQ(rotation, Quaternion::IDENTITY);
}

TEST(Mat4, PointsTakeTheTranslationAndVectorsDoNot) {
    // The rotation acts first: (1,0,0) turns to (0,1,0) and then moves to (10,1,0). The Vec3
    // vector form skips the translation, while the four-argument form with w = 1 includes it.
    const Mat4 m = Mat4::createTranslation(10, 0, 0) * Mat4::createRotationZ(engine::kPi / 2);
    EXPECT_TRUE(near(m.transformPoint({1, 0, 0}), {10, 1, 0}));
    EXPECT_TRUE(near(m.transformVector(Vec3(1, 0, 0)), {0, 1, 0}));
    EXPECT_TRUE(near(m.transformVector(1, 0, 0, 1), {10, 1, 0}));
}

TEST(Mat4, TranslateRotateAndScalePostMultiply) {
    // Each builder multiplies on the right, so the last call acts first on a point. After
    // translate, m = S * T, and the origin goes to (1,0,0) and then to (2,0,0).
    Mat4 m = Mat4::createScale(2, 2, 2);
    m.translate(1, 0, 0);
    // The translation happens in the scaled frame.
    EXPECT_TRUE(near(m.transformPoint(Vec3::ZERO), {2, 0, 0}));
    // Now m = S * T * R, so (1,0,0) turns to (0,1,0), moves to (1,1,0) and scales to (2,2,0).
    m.rotate(Vec3(0, 0, 5), engine::kPi / 2);  // the axis is normalised
    EXPECT_TRUE(near(m.transformPoint({1, 0, 0}), {2, 2, 0}));
    // With S3 on the right, (1,0,0) becomes (3,0,0), then (0,3,0), then (1,3,0), and finally
    // (2,6,0).
    m.scale(3, 1, 1);
    EXPECT_TRUE(near(m.transformPoint({1, 0, 0}), {2, 6, 0}));
}

TEST(Mat4, AxisRotationsAreCounterClockwiseLookingDownTheAxis) {
    // A quarter turn about x takes y to z, about y takes z to x, and about z takes x to y.
    EXPECT_TRUE(near(Mat4::createRotationX(engine::kPi / 2).transformVector(Vec3::UNIT_Y), Vec3::UNIT_Z));
    EXPECT_TRUE(near(Mat4::createRotationY(engine::kPi / 2).transformVector(Vec3::UNIT_Z), Vec3::UNIT_X));
    EXPECT_TRUE(near(Mat4::createRotationZ(engine::kPi / 2).transformVector(Vec3::UNIT_X), Vec3::UNIT_Y));
    // The general axis-angle builder must agree with the single-axis builder for the same axis.
    EXPECT_TRUE(near(Mat4::createRotation(Vec3::UNIT_X, 0.3f), Mat4::createRotationX(0.3f)));
}

TEST(Mat4, RotationOfANonUnitQuaternionIsStillARotation) {
    const Quaternion q = Quaternion::createFromAxisAngle(Vec3::UNIT_Z, 1.0f);
    // Scaling every component by 2 must not change the matrix, so createRotation must not assume
    // unit length. The zero quaternion gives the identity rather than NaNs.
    const Quaternion doubled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    EXPECT_TRUE(near(Mat4::createRotation(doubled), Mat4::createRotation(q)));
    EXPECT_EQ(Mat4::createRotation(Quaternion::ZERO), Mat4::IDENTITY);
}

namespace {

// What the script classes build from these calls, each as one row: a matrix
// made by the calls and a point it must take to a given place.
struct ScriptCase {
    // Printed by PrintTo and turned into the test name by the last argument of
    // INSTANTIATE_TEST_SUITE_P, so it must be a valid identifier with no spaces.
    const char* name;
    // Captureless lambdas in the table convert to this function pointer.
    Mat4 (*build)();
    Vec3 point;
    Vec3 expected;
};

// Lets googletest show a failing case by its name instead of a raw byte dump.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class Mat4ForScripts : public ::testing::TestWithParam<ScriptCase> {};

}  // namespace

TEST_P(Mat4ForScripts, TakesThePointWhereTheScriptExpects) {
    // The matrix is built anew for each case by calling build.
    EXPECT_TRUE(near(GetParam().build().transformPoint(GetParam().point), GetParam().expected));
}

// Each ScriptCase becomes one test, named from its name field by the final lambda.
INSTANTIATE_TEST_SUITE_P(
    Calls, Mat4ForScripts,
    ::testing::Values(
        ScriptCase{"CreateTranslation", [] { return Mat4::createTranslation(1, 2, 3); }, {0, 0, 0}, {1, 2, 3}},
        // translate then rotate: the rotation applies first, the translation second.
        ScriptCase{"TranslateThenRotate",
                   [] {
                       // The expected result relies on a default-constructed Mat4 being the
                       // identity.
                       Mat4 m;
                       // m = T * R, so (1,0,0) first turns to (0,1,0) and then moves to (10,1,0).
                       m.translate(10, 0, 0);
                       m.rotate(Vec3(0, 0, 1), engine::kPi / 2);
                       return m;
                   },
                   {1, 0, 0},
                   {10, 1, 0}},
        ScriptCase{"ScaleMultipliesOnTheRight",
                   [] {
                       // m = T * S, so (1,1,1) scales to (2,3,4) and then moves up 5 to (2,8,4).
                       Mat4 m = Mat4::createTranslation(0, 5, 0);
                       m.scale(2, 3, 4);
                       return m;
                   },
                   {1, 1, 1},
                   {2, 8, 4}},
        ScriptCase{"MultiplyPutsTheFirstOnTheLeft",
                   [] { return Mat4::createTranslation(1, 0, 0) * Mat4::createScale(2, 2, 2); },
                   {1, 1, 1},
                   {3, 2, 2}},
        ScriptCase{"InverseUndoes",
                   [] { return (Mat4::createTranslation(1, 2, 3) * Mat4::createRotationY(0.7f)).getInversed(); },
                   {1, 2, 3},
                   {0, 0, 0}},
        ScriptCase{"InverseOfASingularMatrixIsTheMatrix", [] { return Mat4::createScale(0, 1, 1).getInversed(); },
                   {5, 6, 7},
                   {0, 6, 7}},
        ScriptCase{"OrthographicOffCenterMapsTheCorner",
                   [] { return Mat4::createOrthographicOffCenter(-2, 6, -1, 3, 1, 11); },
                   {6, 3, -11},
                   {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// With fov 90, aspect 1, near 1 and far 10, the point (1,1,-2) gets w = -z = 2. transformPoint
// returns x, y and z without dividing by that w.
TEST(Mat4, TransformingAPointWithWOneDoesNotDivide) {
    Mat4 projection = Mat4::createPerspective(90, 1, 1, 10);
    Vec4 full = projection.transformVector(Vec4(1, 1, -2, 1));
    EXPECT_TRUE(near(projection.transformPoint({1, 1, -2}), {full.x, full.y, full.z}));
    EXPECT_NEAR(full.w, 2.0f, 1e-5f);
}
