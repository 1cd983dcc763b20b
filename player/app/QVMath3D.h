#pragma once

#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"

// 3D helpers of the world, its components and the script classes. Angles in
// degrees unless a name says radians; quaternions are (x, y, z, w).

engine::Vec3 cubicBezierVec3(float t, const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                             const engine::Vec3& p3);
// The curve's unit direction at t.
engine::Vec3 cubicBezierTangent(float t, const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                                const engine::Vec3& p3);
// The length of the ten chords through t = 0, 0.1, ..., 1.
float cubicBezierLength(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                        const engine::Vec3& p3);
// Eleven points of every curve of four control points (a shorter tail group is
// ignored) appended to `out`; returns the summed chord lengths within curves.
float sampleCubicBezierSegments(const std::vector<engine::Vec3>& points, std::vector<engine::Vec3>& out);

// How far along the polyline the point closest to q lies (among the feet of
// perpendiculars that fall inside a segment and the segment ends); the point
// itself goes to `closest` when given. A single point is at distance 0.
float polylineClosestDistance(const std::vector<engine::Vec3>& points, const engine::Vec3& q,
                              engine::Vec3* closest = nullptr);

float easeInOutQuad(float t);

engine::Quaternion quaternionFromEuler(const engine::Vec3& degrees);
engine::Quaternion quaternionFromEuler3f(float x, float y, float z);
// The convention of the script API and the 3D camera: Z turns the other way.
engine::Quaternion quaternionFromEulerNegZ(const engine::Vec3& degrees);
engine::Quaternion quaternionFromEulerNegZ3f(float x, float y, float z);
engine::Vec3 eulerNegZFromQuaternion(const engine::Quaternion& q);

// The angle between two rotations, in radians.
float quaternionAngle(const engine::Quaternion& a, const engine::Quaternion& b);

// The rotation whose z axis points from the target back to the eye.
engine::Quaternion lookAtQuaternion(const engine::Vec3& eye, const engine::Vec3& target, const engine::Vec3& up);

// Translation, rotation and scale of a transform; shear is dropped and a
// mirrored matrix gives negative scales.
void decomposeMat4(const engine::Mat4& m, engine::Vec3* translation, engine::Quaternion* rotation,
                   engine::Vec3* scale);

// The blend at t of the images of the unit y axis under the two transforms.
engine::Vec3 lerpTransformedDirections(float t, const engine::Mat4& m1, const engine::Mat4& m2);
