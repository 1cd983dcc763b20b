#pragma once

#include <memory>

#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/renderer/CustomCommand.h"

namespace engine {
class GLProgram;
}

// A depth-only render target: a 16-bit depth texture and the frame buffer that
// draws into it. Two custom commands switch the frame buffer, viewport and the
// director's matrices around the drawing queued between them.
class QVRenderTextureDepth {
public:
    static constexpr unsigned kShadowMapUnit = 4;

    // Null when the allocation fails.
    static std::unique_ptr<QVRenderTextureDepth> create(int width, int height);
    ~QVRenderTextureDepth();
    QVRenderTextureDepth(const QVRenderTextureDepth&) = delete;
    QVRenderTextureDepth& operator=(const QVRenderTextureDepth&) = delete;

    void setViewProjection(const engine::Mat4& viewProjection) { this->viewProjection = viewProjection; }
    // Queue the begin and end commands into the director's renderer.
    void begin();
    void end();
    // The "shadowMapTexture" uniform: unit 4 holds the map, or the lit stand-in
    // while the map itself is being drawn (and before its first drawing).
    void bindShadowMap(engine::GLProgram* program, int location) const;
    // Binds the lit stand-in on unit 4: for worlds without a shadow map.
    static void bindLitShadowMap(engine::GLProgram* program, int location);

    unsigned getDepthTexture() const { return depthTexture; }
    unsigned getFrameBuffer() const { return frameBuffer; }
    bool isRendering() const { return rendering; }
    const engine::Rect& getViewport() const { return viewport; }

private:
    QVRenderTextureDepth(int width, int height);
    void onBegin();
    void onEnd();
    void makeFrameBuffer();
    void queue(engine::CustomCommand& command, void (QVRenderTextureDepth::*function)());

    engine::Mat4 savedModelView;
    engine::Mat4 savedProjection;
    engine::Mat4 modelView;
    engine::Mat4 viewProjection;
    engine::CustomCommand beginCommand;
    engine::CustomCommand endCommand;
    int savedFrameBuffer = 0;
    unsigned frameBuffer = 0;
    unsigned depthTexture = 0;
    engine::Rect viewport;
    bool rendering = true;
};
