#pragma once

#include <cstdint>

#include <GL/glew.h>

#include "engine/math/BlendFunc.h"
#include "engine/math/Mat4.h"
#include "engine/renderer/RenderCommand.h"

namespace engine {

class GLProgramState;

// One vertex of a textured, coloured quad: position, colour, texture coordinates.
struct V3F_C4B_T2F {
    float x = 0, y = 0, z = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

// Four corners: bottom-left, bottom-right, top-left, top-right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F bl, br, tl, tr;
};

// Draws quads of one texture with one program state and blend function,
// under the director's projection at execution time and the model-view matrix
// given when it was queued.
class QuadCommand : public RenderCommand {
public:
    QuadCommand() { type_ = Type::QUAD; }

    // The quads are borrowed and must stay valid until the command executes.
    void init(float globalOrder, GLuint textureId, GLProgramState* programState, const BlendFunc& blend,
              const V3F_C4B_T2F_Quad* quads, size_t quadCount, const Mat4& modelView, uint32_t flags);
    void execute() override;

    GLuint getTextureId() const { return textureId_; }
    const Mat4& getModelView() const { return modelView_; }

private:
    GLuint textureId_ = 0;
    GLProgramState* programState_ = nullptr;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    const V3F_C4B_T2F_Quad* quads_ = nullptr;
    size_t quadCount_ = 0;
    Mat4 modelView_;
};

}  // namespace engine
