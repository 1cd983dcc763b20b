#pragma once

#include <string>

#include "engine/math/BlendFunc.h"
#include "engine/math/Rect.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgramState;
class SpriteFrame;
class Texture2D;

// A textured quad: a rectangle of a texture (or a sprite frame), tinted by
// the node's displayed colour and opacity. Anchored at its centre. A sprite
// without a texture draws nothing.
class Sprite : public Node {
public:
    static Sprite* create();
    // Null when the file cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of that name in the sprite-frame cache; null when absent.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Keeps the texture rectangle; a sprite that had none shows the whole texture.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // The rectangle in the texture's content-size units, origin top-left; it
    // becomes the sprite's content size.
    void setTextureRect(const Rect& rect);
    // With trim information: the untrimmed size becomes the content size.
    void setTextureRect(const Rect& rect, const Size& untrimmedSize, const Vec2& offset);
    const Rect& getTextureRect() const { return rect_; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return spriteFrame_; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame == spriteFrame_; }

    void setBlendFunc(const BlendFunc& blend) {
        blend_ = blend;
        blendSetByUser_ = true;
    }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return programState_; }

    const V3F_C4B_T2F_Quad& getQuad() const { return quad_; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    ~Sprite() override;

protected:
    Sprite();
    // Autoreleases an initialised sprite; deletes one whose init failed.
    static Sprite* finishCreate(Sprite* sprite, bool initialised);
    void updateQuadPositions();
    void updateQuadTexCoords();
    void updateColor();

    Texture2D* texture_ = nullptr;
    SpriteFrame* spriteFrame_ = nullptr;
    GLProgramState* programState_ = nullptr;
    Rect rect_;
    Vec2 offset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool blendSetByUser_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    V3F_C4B_T2F_Quad quad_;
    QuadCommand command_;
};

}  // namespace engine
