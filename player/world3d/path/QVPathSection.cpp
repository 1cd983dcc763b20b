/*
 * Maps draw-shape names to shape kinds and evaluates a section's segment curves and up directions
 * from its stored control points and border transforms.
 */
#include "world3d/path/QVPathSection.h"

#include "app/QVMath3D.h"

int pathShapeKindOf(const std::string& text) {
    static const char* const kNames[] = {"kStrip", "kCylinder", "kCubeInside", "kCubeOutside", "kNone", "kInherited"};
    // Each name sits at the index equal to its kind's value, 0 to 5.
    for (int kind = QVPathShapeKind::kStrip; kind <= QVPathShapeKind::kInherited; ++kind)
        if (text == kNames[kind]) return kind;
    return QVPathShapeKind::kStrip;
}

engine::Vec3 QVPathSection::pointOnSegment(size_t segment, float t) const {
    const engine::Vec3* p = &controlPoints[segment * 4];
    // Four control points per segment, so segment s starts at index 4s.
    return cubicBezierVec3(t, p[0], p[1], p[2], p[3]);
}

engine::Vec3 QVPathSection::upOnSegment(size_t segment, float t) const {
    // The up direction at t is blended between the segment's start border and the next.
    return lerpTransformedDirections(t, borderTransforms[segment], borderTransforms[segment + 1]);
}
