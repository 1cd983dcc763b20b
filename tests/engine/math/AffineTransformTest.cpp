/*
 * Checks the 2D affine transform helpers against worked numbers. It covers the order in which
 * concatenation applies its two arguments and agreement with the product of the equivalent Mat4s.
 * It also checks that inversion undoes a transform and returns a singular one unchanged, that
 * rotation runs counter-clockwise, and that sizes ignore translation. Rectangles are checked to
 * map to the bounding box of their transformed corners. A local predicate compares transforms
 * coefficient by coefficient.
 */
#include <gtest/gtest.h>

#include "engine/math/AffineTransform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/MathExpect.h"

using namespace engine;
using mathtest::near;

namespace {

::testing::AssertionResult nearTransform(const AffineTransform& a, const AffineTransform& b) {
    // Each of the six coefficients is compared separately, and any single difference above 1e-4
    // fails the whole comparison.
    const float d[6] = {a.a - b.a, a.b - b.b, a.c - b.c, a.d - b.d, a.tx - b.tx, a.ty - b.ty};
    for (float v : d) {
        if (std::fabs(v) > 1e-4f) {
            return ::testing::AssertionFailure() << "transforms differ";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(AffineTransform, ConcatAppliesTheFirstThenTheSecond) {
    const AffineTransform scale = AffineTransformMakeScale(2, 3);
    const AffineTransform move = AffineTransformMakeTranslation(10, 0);
    // Concat(scale, move) scales (1,1) to (2,3), then moves it to (12,3). Concat(move, scale)
    // moves (1,1) to (11,1), then scales it to (22,3), so the two results show which argument runs
    // first.
    EXPECT_TRUE(near(PointApplyAffineTransform({1, 1}, AffineTransformConcat(scale, move)), {12, 3}));
    EXPECT_TRUE(near(PointApplyAffineTransform({1, 1}, AffineTransformConcat(move, scale)), {22, 3}));
}

TEST(AffineTransform, ConcatMatchesTheMatrixProduct) {
    const AffineTransform t1 = AffineTransformRotate(AffineTransformMakeTranslation(3, 4), 0.4f);
    const AffineTransform t2 = AffineTransformScale(AffineTransformMakeRotation(-1.1f), 2, -1);
    // With column vectors the matrix on the right acts first, so t2 * t1 means t1 then t2, the
    // same order as AffineTransformConcat(t1, t2).
    const Mat4 product = t2.toMat4() * t1.toMat4();
    EXPECT_TRUE(nearTransform(AffineTransformConcat(t1, t2), AffineTransform::fromMat4(product)));
    // Also checks that toMat4 followed by fromMat4 gives back the same six coefficients.
    EXPECT_TRUE(nearTransform(AffineTransform::fromMat4(t1.toMat4()), t1));
}

TEST(AffineTransform, InvertUndoesTheTransform) {
    // The determinant is 2*3 - 1*(-1) = 7, so this transform has an inverse, and composing it with
    // its inverse must give the identity.
    const AffineTransform t = AffineTransformMake(2, 1, -1, 3, 5, -7);
    EXPECT_TRUE(nearTransform(AffineTransformConcat(t, AffineTransformInvert(t)), AffineTransform::IDENTITY));
    EXPECT_TRUE(near(PointApplyAffineTransform(PointApplyAffineTransform({4, 9}, t), AffineTransformInvert(t)),
                     {4, 9}));
}

TEST(AffineTransform, InvertOfAFlatteningTransformLeavesItUnchanged) {
    // The determinant is 1*4 - 2*2 = 0, and Scale(0, 1) also has determinant 0; for such input
    // Invert returns its argument exactly, so EXPECT_EQ is used rather than a tolerance.
    const AffineTransform flat = AffineTransformMake(1, 2, 2, 4, 5, 6);
    EXPECT_EQ(AffineTransformInvert(flat), flat);
    EXPECT_EQ(AffineTransformInvert(AffineTransformMakeScale(0, 1)), AffineTransformMakeScale(0, 1));
}

TEST(AffineTransform, RotationIsCounterClockwiseAndSizesIgnoreTranslation) {
    const AffineTransform quarter = AffineTransformMakeRotation(kPi / 2);
    EXPECT_TRUE(near(PointApplyAffineTransform({1, 0}, quarter), {0, 1}));
    // Scaling the size (2,1) by (3,2) gives (6,2); the translation of (9,9) must not be added to a
    // size.
    const Size s = SizeApplyAffineTransform({2, 1}, AffineTransformTranslate(AffineTransformMakeScale(3, 2), 9, 9));
    EXPECT_FLOAT_EQ(s.width, 6);
    EXPECT_FLOAT_EQ(s.height, 2);
}

TEST(AffineTransform, RectTransformIsTheBoxOfTheCorners) {
    // Under a quarter turn (x, y) becomes (-y, x), so the corners (0,0), (4,0), (0,2), (4,2) land
    // on (0,0), (0,4), (-2,0), (-2,4), whose box spans x from -2 to 0 and y from 0 to 4.
    const Rect r = RectApplyAffineTransform(Rect(0, 0, 4, 2), AffineTransformMakeRotation(kPi / 2));
    EXPECT_NEAR(r.getMinX(), -2, 1e-5f);
    EXPECT_NEAR(r.getMaxX(), 0, 1e-5f);
    EXPECT_NEAR(r.getMinY(), 0, 1e-5f);
    EXPECT_NEAR(r.getMaxY(), 4, 1e-5f);
    // The scale acts first: (1,1) becomes (2,2) and then (12,22), and the size 2 doubles to 4; the
    // z translation of 30 has no effect on the rectangle.
    const Rect m = RectApplyTransform(Rect(1, 1, 2, 2), Mat4::createTranslation(10, 20, 30) * Mat4::createScale(2, 2, 2));
    EXPECT_EQ(m, Rect(12, 22, 4, 4));
}
