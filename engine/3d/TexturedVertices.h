#pragma once

#include <GL/glew.h>

#include <vector>

#include "engine/math/BlendFunc.h"
#include "engine/math/Color4B.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Texture2D;

// A point of a ribbon or a particle quad: where it is, its colour and its
// texture coordinate.
struct TexturedVertex {
    Vec3 position;
    Color4B color;
    Vec2 texCoord;
};

// How a batch of textured vertices is drawn: both faces, depth tested, depth
// written only when opaque.
struct TexturedDraw {
    GLenum mode = GL_TRIANGLES;
    Texture2D* texture = nullptr;  // white when null
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool depthWrite = false;
    Mat4 transform;  // node to world; the projection is the director's
};

// Draws now, with the position-texture-colour program: for render commands.
void drawTexturedVertices(const TexturedDraw& how, const std::vector<TexturedVertex>& vertices);

}  // namespace engine
