#pragma once

#include <memory>

namespace engine {
class GLProgramState;
}

// An off-screen RGBA8 target: a colour texture and its frame buffer.
class QVFboRenderTarget {
public:
    // Null when the frame buffer cannot be completed.
    static std::unique_ptr<QVFboRenderTarget> create(int width, int height);
    ~QVFboRenderTarget();
    QVFboRenderTarget(const QVFboRenderTarget&) = delete;
    QVFboRenderTarget& operator=(const QVFboRenderTarget&) = delete;

    unsigned getTexture() const { return texture_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    // Drawing goes into the target from begin to end.
    void begin();
    void end();
    // One full-target quad with the program state, sampling the source on unit 0.
    void draw(engine::GLProgramState* state, unsigned sourceTexture);

private:
    QVFboRenderTarget(int width, int height) : width_(width), height_(height) {}

    int width_;
    int height_;
    unsigned texture_ = 0;
    unsigned frameBuffer_ = 0;
    int savedFrameBuffer_ = 0;
    int savedViewport_[4] = {0, 0, 0, 0};
};
