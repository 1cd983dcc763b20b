#pragma once

#include <cstddef>
#include <vector>

#include <box2d/b2_math.h>

#include "engine/math/Vec2.h"

// The geometry between collision-shape models (editor points) and Box2D
// (metres, y up the other way).

// 2D physics runs at 20 points per metre.
constexpr float kQVPhysicsScale = 0.05f;
// At most this many points of a shape are scaled for Box2D.
constexpr std::size_t kQVMaxScaledShapePoints = 64;
// Two of the first eight points closer than 0.05 m make a polygon unusable.
constexpr float kQVWeldDistanceSquared = 0.0025f;
// A hull thinner than this (m²) is a line to Box2D, which would refuse it.
constexpr float kQVMinimumHullArea = 1e-5f;

// The first points, at most 64, as (x × sx × 0.05, y × sy × −0.05).
std::vector<b2Vec2> qvScaledShapePoints(const std::vector<engine::Vec2>& points, float scaleX, float scaleY);

// Whether some point among the first eight lies closer than 0.05 to an earlier one.
bool qvHasWeldedPoints(const std::vector<b2Vec2>& points);

// The area of the convex hull of the first eight points (the ones Box2D takes).
float qvHullArea(const std::vector<b2Vec2>& points);

// Whether every point is a finite number (Box2D asserts on others).
bool qvAllFinite(const std::vector<b2Vec2>& points);

// Whether b2PolygonShape::Set takes the points without a complaint: more than
// two finite points, none welded to another, and a hull that is not a line.
bool qvBox2DAcceptsPolygon(const std::vector<b2Vec2>& points);

// The editor's convexity test: every turn along the outline, truncated to a
// whole number, has the sign of the first; a first turn of 0 passes.
bool qvTurnsOneWay(const std::vector<engine::Vec2>& points);
