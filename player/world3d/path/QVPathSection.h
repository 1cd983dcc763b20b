#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

class QVModelLevelSection;
class QVModelSpriteContainer;

namespace engine {
class Node;
}

// How a segment of the path is drawn, from its border's "Draw Shape".
struct QVPathShapeKind {
    static constexpr int kStrip = 0;
    static constexpr int kCylinder = 1;
    static constexpr int kCubeInside = 2;
    static constexpr int kCubeOutside = 3;
    static constexpr int kNone = 4;
    static constexpr int kInherited = 5;
};

// "kStrip" .. "kInherited"; any other text draws a strip.
int pathShapeKindOf(const std::string& text);

// One Bezier segment: from a border to the next, drawn as the second border says.
struct QVPathSegment {
    float length = 0.0f;
    int shape = QVPathShapeKind::kStrip;
    std::shared_ptr<QVModelSpriteContainer> texture;
};

// One level section laid on the path, in world units.
struct QVPathSection {
    int id = 0;
    float length = 0.0f;
    // The path distance at which the section begins.
    float start = 0.0f;
    // P0, P1, P2, P3 of each segment.
    std::vector<engine::Vec3> controlPoints;
    // Eleven points per segment (t = 0, 0.1, ..., 1).
    std::vector<engine::Vec3> samples;
    // Each segment's start border, then the last border: one more than the segments.
    std::vector<engine::Mat4> borderTransforms;
    std::vector<QVPathSegment> segments;
    // The anchor's curve parameter in the current segment.
    float segmentParameter = 0.0f;
    // The section's root node, a child of the world; held by the world.
    engine::Node* node = nullptr;
    unsigned currentSegment = 0;
    std::shared_ptr<QVModelLevelSection> model;

    size_t segmentCount() const { return controlPoints.size() / 4; }
    // The segment's curve at t (not clamped); the segment must exist.
    engine::Vec3 pointOnSegment(size_t segment, float t) const;
    // The up direction along the segment at t, blended between its borders.
    engine::Vec3 upOnSegment(size_t segment, float t) const;
};
