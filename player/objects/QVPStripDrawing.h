#pragma once

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color4F.h"

namespace engine {
class Texture2D;
}
class QVModelSpriteContainer;

// The immediate drawing that trails and flags share: vertices of (x, y, u, v)
// through the engine's textured "u_color" program under the director's
// matrices, and the built-in effect maps under the data folder's "fx/".
namespace QVPStripDrawing {

// Draws the first count vertices as one primitive; texture 0 draws untextured.
void draw(GLenum primitive, const std::vector<float>& vertices, int count, GLuint texture,
          const engine::Color4F& colour);

// The effect map of that file name in the data folder's "fx/"; none, logged
// once per name, when it cannot be loaded.
engine::Texture2D* effectMap(const std::string& fileName);
// The texture of the picture's first sprite, else that effect map; retained for the caller, or none.
engine::Texture2D* retainPictureOrEffectMap(const std::shared_ptr<QVModelSpriteContainer>& picture,
                                            const std::string& mapName);

}  // namespace QVPStripDrawing
