#pragma once

#include <memory>

#include "objects/QVPObjectAsset.h"

namespace engine {
class RenderTexture;
}

// A water-like reflection: once a frame the 2D world draws itself once more
// into the mirror's render texture, between beginCapture and endCapture, and
// the mirror shows that texture upside down at its place through the game's
// reflection shader tinted by the model's "Color".
class QVPObjectAssetMirror : public QVPObjectAsset {
public:
    static QVPObjectAssetMirror* create(const std::shared_ptr<QVModelObject>& model);
    ~QVPObjectAssetMirror() override;

    // Pixels along one side for a scale: |scale| × 100 within 1 and the GL
    // limit; a scale that is not finite gives 1.
    static int textureSide(float scale, int maxSide);
    // What makes the reflection's render texture (null when it cannot);
    // null restores the engine's. Lets a refused texture be tried.
    using TextureMaker = engine::RenderTexture* (*)(int width, int height);
    static void setTextureMaker(TextureMaker maker);

    // False when the mirror has no texture to capture into: the world then
    // skips its pass for this mirror.
    bool beginCapture();
    void endCapture();
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    // A mirror has nothing to update.
    void update(float dt) override { (void)dt; }

    engine::RenderTexture* renderTexture() const { return renderTexture_; }
    // Whether the reflection shader replaced the texture's default program.
    bool isShaded() const { return shadeColorLocation_ >= 0; }

private:
    explicit QVPObjectAssetMirror(const std::shared_ptr<QVModelObject>& model);

    void initReflection();
    bool createRenderTexture();
    void applyShader();
    // The capture's placement of the world: the area just above the mirror fills the texture.
    void placeWorldAboveMirror() const;

    engine::RenderTexture* renderTexture_ = nullptr;
    int shadeColorLocation_ = -1;
    bool initialised_ = false;
    bool capturing_ = false;
};
