/*
 * Draws points, lines, rectangles, polygons and circles at once with the built-in
 * position-and-uniform-colour program. The setters keep a colour and a point size in file-wide
 * state. Every public shape call builds a list of 2D vertices and hands it to one helper. That
 * helper binds the program, loads the director's current projection and model-view matrices, sets
 * blending, and streams the vertices from client memory in a single GL draw, which it adds to the
 * renderer's counts. Solid rectangles and polygons take their colour as an argument; every other
 * shape uses the stored colour.
 */
#include "engine/renderer/DrawPrimitives.h"

#include <GL/glew.h>

#include <cmath>
#include <vector>

#include "engine/base/Director.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/Renderer.h"

namespace engine::DrawPrimitives {

namespace {

// Used by every outline shape and by drawSolidCircle until the next setDrawColor call; it starts
// as opaque white.
Color4F drawColor(1.0f, 1.0f, 1.0f, 1.0f);
float pointSize = 1.0f;

// Returns without drawing when the list is empty or the cache has no program under this name.
// Binding array buffer 0 makes the attribute pointer read straight from the vector, so the vector
// must live until glDrawArrays returns.
void draw(GLenum mode, const std::vector<Vec2>& points, const Color4F& color) {
    if (points.empty()) return;
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR);
    if (!program) return;
    Director* director = Director::getInstance();
    program->use();
    program->setUniformsForBuiltins(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION),
                                    director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW));
    GLint colorLocation = program->getUniformLocation("u_color");
    if (colorLocation >= 0) glUniform4f(colorLocation, color.r, color.g, color.b, color.a);
    program->setUniformLocationWith1f(program->getUniformLocation("u_pointSize"), pointSize);
    gl::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Flat shapes show whichever way round their corners run.
    gl::setCullFace(false);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), points.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(points.size()));
    director->getRenderer()->addDrawnBatches(1);
    director->getRenderer()->addDrawnVertices(points.size());
}

// Lists the corners in order around the rectangle, so the same four points serve as a line loop
// for the outline and as a triangle fan for the fill. With a=(0,0) and b=(2,1) they run (0,0),
// (2,0), (2,1), (0,1).
std::vector<Vec2> rectCorners(const Vec2& a, const Vec2& b) {
    return {Vec2(a.x, a.y), Vec2(b.x, a.y), Vec2(b.x, b.y), Vec2(a.x, b.y)};
}

// Spaces the points evenly, starting at angle in radians. With 4 segments and angle 0 the step is
// pi/2, giving the centre plus (r,0), (0,r), (-r,0) and (0,-r). Zero segments gives an empty list,
// which draw then skips.
std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned int segments) {
    std::vector<Vec2> points;
    if (segments == 0) return points;
    const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
    for (unsigned int i = 0; i < segments; ++i) {
        float a = angle + step * static_cast<float>(i);
        points.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    return points;
}

}  // namespace

void setDrawColor4F(float r, float g, float b, float a) {
    drawColor = Color4F(r, g, b, a);
}

void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Maps 0-255 channels onto 0-1, so 255 becomes 1.0 and 128 about 0.502.
    drawColor = Color4F(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void setPointSize(float size) {
    pointSize = size;
}

void drawPoint(const Vec2& point) {
    // Lets gl_PointSize in the vertex shader, fed from u_pointSize, decide how large the point is.
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    draw(GL_POINTS, {point}, drawColor);
}

void drawLine(const Vec2& origin, const Vec2& destination) {
    draw(GL_LINES, {origin, destination}, drawColor);
}

void drawRect(const Vec2& origin, const Vec2& destination) {
    draw(GL_LINE_LOOP, rectCorners(origin, destination), drawColor);
}

void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    draw(GL_TRIANGLE_FAN, rectCorners(origin, destination), color);
}

void drawPoly(const Vec2* points, unsigned int count, bool closePolygon) {
    if (!points) return;
    draw(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, std::vector<Vec2>(points, points + count), drawColor);
}

void drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color) {
    if (!points) return;
    draw(GL_TRIANGLE_FAN, std::vector<Vec2>(points, points + count), color);
}

// With drawLineToCenter the circle is drawn as an open strip that goes back to its first point and
// then runs to the centre, so 4 segments give 6 vertices.
void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter) {
    std::vector<Vec2> points = circlePoints(center, radius, angle, segments);
    if (drawLineToCenter && !points.empty()) {
        points.push_back(points.front());
        points.push_back(center);
        draw(GL_LINE_STRIP, points, drawColor);
        return;
    }
    draw(GL_LINE_LOOP, points, drawColor);
}

void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments) {
    draw(GL_TRIANGLE_FAN, circlePoints(center, radius, angle, segments), drawColor);
}

}  // namespace engine::DrawPrimitives
