#pragma once

#include <GL/glew.h>

#include "engine/math/Color4F.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/GroupCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;

// An off-screen target: a framebuffer with a colour texture and a
// depth-stencil buffer of a size in pixels. What is visited between begin
// (or beginWithClear) and end is drawn into the texture instead of the
// window: those commands run in a render group bracketed by a command that
// binds the framebuffer, sets the viewport to the texture and an orthographic
// projection showing (0, 0) to (width, height) one unit a pixel, and one that
// gives back the framebuffer, viewport and projection found before. Targets
// nest: a target begun inside another's begin and end returns to it. A
// target is begun at most once a frame (its commands are its own members).
//
// The texture is shown by the target's sprite, flipped so that it stands as
// it was drawn; visiting the target draws the sprite, whose program may be
// replaced.
class RenderTexture : public Node {
public:
    // Null (logged) for a size below 1 pixel or a framebuffer GL refuses.
    static RenderTexture* create(int width, int height);

    // Begins drawing into the texture, clearing it first (colour, depth and stencil).
    void beginWithClear(float r, float g, float b, float a);
    // Begins drawing into the texture over what it holds.
    void begin();
    void end();

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const { return texture_; }
    GLuint getFramebuffer() const { return framebuffer_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    ~RenderTexture() override;

protected:
    RenderTexture() = default;

private:
    bool initWithSize(int width, int height);
    void begin(bool clear);
    void onBegin();
    void onEnd();

    int width_ = 0;
    int height_ = 0;
    GLuint framebuffer_ = 0;
    GLuint depthStencil_ = 0;
    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    bool clearOnBegin_ = false;
    Color4F clearColor_;
    GLint previousFramebuffer_ = 0;
    GLint previousViewport_[4] = {};
    CustomCommand beginCommand_;
    GroupCommand groupCommand_;
    CustomCommand endCommand_;
};

}  // namespace engine
