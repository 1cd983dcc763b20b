/*
 * Tests the 3D math helpers against hand-worked values: cubic Bézier points, tangents and length,
 * segment sampling, and distance along a polyline. It also covers quadratic ease-in-out, Euler
 * conversions in two z conventions, the angle between rotations, look-at, matrix decomposition and
 * blending of transformed up axes. Rotations are compared by the absolute dot product, so q and −q
 * count as the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/QVMath3D.h"

using engine::Mat4;
using engine::Quaternion;
using engine::Vec3;

namespace {

// Each component is checked separately, by default within 1e-4.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// For unit quaternions, |dot| is 1 only for the same rotation. The absolute value ignores the
// sign.
void expectSameRotation(const Quaternion& a, const Quaternion& b) { EXPECT_NEAR(std::fabs(a.dot(b)), 1.0f, 1e-5f); }

const Vec3 kLine[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};

}  // namespace

TEST(Math3D, BezierPointsTangentsAndLength) {
    expectNear(cubicBezierVec3(0.0f, kLine[0], kLine[1], kLine[2], kLine[3]), {0, 0, 0});
    expectNear(cubicBezierVec3(0.5f, kLine[0], kLine[1], kLine[2], kLine[3]), {1.5f, 0, 0});
    expectNear(cubicBezierVec3(1.0f, {0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}), {4, 0, 0});
    // (P0 + 3P1 + 3P2 + P3) / 8 = ((0 + 0 + 12 + 4) / 8, (0 + 12 + 12 + 0) / 8) = (2, 3).
    expectNear(cubicBezierVec3(0.5f, {0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}), {2, 3, 0});
    // Tangents come back normalised. At 0 the direction is P1 − P0 = (0, 4), giving (0, 1). At 0.5
    // it is 3 × ((0, 1) + (2, 0) + (1, −1)) = (9, 0), giving (1, 0).
    expectNear(cubicBezierTangent(0.0f, {0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}), {0, 1, 0});
    expectNear(cubicBezierTangent(0.5f, {0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}), {1, 0, 0});
    EXPECT_NEAR(cubicBezierLength(kLine[0], kLine[1], kLine[2], kLine[3]), 3.0f, 1e-5f);
}

TEST(Math3D, SampledSegmentsSkipTheGapsAndShortTails) {
    std::vector<Vec3> points(kLine, kLine + 4);
    for (const Vec3& p : kLine) points.push_back(p + Vec3(0, 10, 0));
    // Segments are runs of four points. The jump from (3, 0, 0) to (0, 10, 0) is not counted, and
    // the lone ninth point is ignored, so the length is 3 + 3.
    points.push_back({100, 100, 100});
    std::vector<Vec3> out;
    EXPECT_NEAR(sampleCubicBezierSegments(points, out), 6.0f, 1e-5f);
    ASSERT_EQ(out.size(), 22u);
    // 22 samples are 11 per segment, both ends included, so sample 11 is the start of the second
    // segment.
    expectNear(out[11], {0, 10, 0});
}

TEST(Math3D, PolylineDistanceAlongThePath) {
    std::vector<Vec3> path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    Vec3 closest;
    // The foot on the second segment is (10, 5, 0), which lies 10 + 5 along the path.
    EXPECT_NEAR(polylineClosestDistance(path, {12, 5, 0}, &closest), 15.0f, 1e-5f);
    expectNear(closest, {10, 5, 0});
    // The foot (3, 0, 0) on the first segment gives 3.
    EXPECT_NEAR(polylineClosestDistance(path, {3, -2, 0}), 3.0f, 1e-5f);
    // Before the start only the first segment's end and feet count.
    EXPECT_NEAR(polylineClosestDistance(path, {-5, 0, 0}, &closest), 10.0f, 1e-5f);
    // An empty path and a single-point path both give 0.
    EXPECT_EQ(polylineClosestDistance({}, {1, 1, 1}), 0.0f);
    EXPECT_EQ(polylineClosestDistance({{4, 4, 4}}, {1, 1, 1}, &closest), 0.0f);
}

TEST(Math3D, EaseInOutQuad) {
    EXPECT_EQ(easeInOutQuad(0.0f), 0.0f);
    // Below 0.5 the value is 2t², so 0.25 gives 0.125. Above it the value is 1 − 2(1 − t)², so
    // 0.75 gives 0.875.
    EXPECT_EQ(easeInOutQuad(0.25f), 0.125f);
    EXPECT_EQ(easeInOutQuad(0.5f), 0.5f);
    EXPECT_EQ(easeInOutQuad(0.75f), 0.875f);
    EXPECT_EQ(easeInOutQuad(1.0f), 1.0f);
}

TEST(Math3D, EulerConversions) {
    // Angles are given in degrees: 90 about x is π/2.
    expectSameRotation(quaternionFromEuler({90, 0, 0}), Quaternion(Vec3(1, 0, 0), static_cast<float>(M_PI / 2)));
    expectSameRotation(quaternionFromEuler3f(0, 0, 90), Quaternion(Vec3(0, 0, 1), static_cast<float>(M_PI / 2)));
    // The NegZ form flips only the z angle: 90 about z gives −π/2, while the y case below stays
    // +π/2.
    expectSameRotation(quaternionFromEulerNegZ3f(0, 0, 90), Quaternion(Vec3(0, 0, 1), static_cast<float>(-M_PI / 2)));
    expectSameRotation(quaternionFromEulerNegZ({0, 90, 0}), Quaternion(Vec3(0, 1, 0), static_cast<float>(M_PI / 2)));
    Vec3 zero = eulerNegZFromQuaternion(Quaternion(0, 0, 0, 1));
    // The identity converts to exactly zero angles.
    EXPECT_EQ(zero, Vec3(0, 0, 0));
    // Round trips hold within 1e-3 degrees, including an angle past 90.
    for (Vec3 angles : {Vec3(30, 20, 10), Vec3(-45, 60, 120), Vec3(0, 0, -90)})
        expectNear(eulerNegZFromQuaternion(quaternionFromEulerNegZ(angles)), angles, 1e-3f);
}

TEST(Math3D, AngleBetweenRotations) {
    Quaternion a(0, 0, 0, 1);
    Quaternion b(Vec3(0, 1, 0), static_cast<float>(M_PI / 3));
    EXPECT_NEAR(quaternionAngle(a, b), M_PI / 3, 1e-5);
    // q and −q are the same rotation, so the angle between them is 0.
    EXPECT_NEAR(quaternionAngle(b, Quaternion(-b.x, -b.y, -b.z, -b.w)), 0.0f, 1e-3f);
}

TEST(Math3D, LookAtPointsZFromTheTargetToTheEye) {
    Quaternion q = lookAtQuaternion({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    // Looking from +z at the origin needs no rotation.
    expectSameRotation(q, Quaternion(0, 0, 0, 1));
    Quaternion side = lookAtQuaternion({5, 0, 0}, {0, 0, 0}, {0, 2, 0});
    // Local z points from the target to the eye, along +x. The up vector (0, 2, 0) need not be
    // unit length.
    expectNear(side * Vec3(0, 0, 1), {1, 0, 0});
    expectNear(side * Vec3(0, 1, 0), {0, 1, 0});
}

TEST(Math3D, DecomposesTranslationRotationAndScale) {
    Quaternion rotation(Vec3(1, 2, 3).getNormalized(), 0.7f);
    Mat4 pure = Mat4::createTranslation(1, 2, 3) * Mat4::createRotation(rotation);
    Vec3 translation, scale;
    Quaternion found;
    decomposeMat4(pure, &translation, &found, &scale);
    // Without scaling, the scale comes back exactly 1.
    EXPECT_EQ(scale, Vec3(1, 1, 1));
    expectNear(translation, {1, 2, 3});
    expectSameRotation(found, rotation);

    Mat4 scaled = Mat4::createRotation(rotation) * Mat4::createScale(2, 3, 4);
    // A null translation output is accepted.
    decomposeMat4(scaled, nullptr, &found, &scale);
    expectNear(scale, {2, 3, 4});
    expectSameRotation(found, rotation);

    decomposeMat4(Mat4::createScale(-2, 1, 1), nullptr, &found, &scale);
    // With a negative determinant every scale component comes back negative: magnitudes 2, 1, 1
    // become −2, −1, −1.
    expectNear(scale, {-2, -1, -1});
}

TEST(Math3D, BlendsTheImagesOfTheUpAxis) {
    Mat4 m1 = Mat4::createTranslation(5, 5, 5);
    Mat4 m2 = Mat4::createTranslation(-1, 0, 0) * Mat4::createRotationZ(static_cast<float>(-M_PI / 2));
    expectNear(lerpTransformedDirections(0.0f, m1, m2), {0, 1, 0});
    // m1 leaves up as (0, 1, 0), and m2's −π/2 turn about z sends it to (1, 0, 0), with
    // translation ignored for directions. The halfway blend is (0.5, 0.5, 0), not normalised.
    expectNear(lerpTransformedDirections(0.5f, m1, m2), {0.5f, 0.5f, 0});
}
