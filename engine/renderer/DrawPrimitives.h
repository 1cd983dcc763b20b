#pragma once

#include <cstdint>

#include "engine/math/Color4F.h"
#include "engine/math/Vec2.h"

namespace engine {

// Immediate drawing of simple shapes in one colour, for custom render
// commands (loading bars, physics debug drawing). Each call draws at once
// under the director's projection and model-view matrices as they are then.
namespace DrawPrimitives {

void setDrawColor4F(float r, float g, float b, float a);
void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void setPointSize(float size);

void drawPoint(const Vec2& point);
void drawLine(const Vec2& origin, const Vec2& destination);
// The outline of the axis-aligned rectangle with these opposite corners.
void drawRect(const Vec2& origin, const Vec2& destination);
void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
void drawPoly(const Vec2* points, unsigned int count, bool closePolygon);
void drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color);
void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter);
void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments);

}  // namespace DrawPrimitives

// The same under their classic names.
inline void ccDrawColor4F(float r, float g, float b, float a) { DrawPrimitives::setDrawColor4F(r, g, b, a); }
inline void ccDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { DrawPrimitives::setDrawColor4B(r, g, b, a); }
inline void ccPointSize(float size) { DrawPrimitives::setPointSize(size); }
inline void ccDrawPoint(const Vec2& point) { DrawPrimitives::drawPoint(point); }
inline void ccDrawLine(const Vec2& origin, const Vec2& destination) { DrawPrimitives::drawLine(origin, destination); }
inline void ccDrawRect(const Vec2& origin, const Vec2& destination) { DrawPrimitives::drawRect(origin, destination); }
inline void ccDrawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    DrawPrimitives::drawSolidRect(origin, destination, color);
}
inline void ccDrawPoly(const Vec2* points, unsigned int count, bool closePolygon) {
    DrawPrimitives::drawPoly(points, count, closePolygon);
}
inline void ccDrawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color) {
    DrawPrimitives::drawSolidPoly(points, count, color);
}
inline void ccDrawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter) {
    DrawPrimitives::drawCircle(center, radius, angle, segments, drawLineToCenter);
}
inline void ccDrawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments) {
    DrawPrimitives::drawSolidCircle(center, radius, angle, segments);
}

}  // namespace engine
