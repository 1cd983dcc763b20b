#pragma once

#include <GL/glew.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/EngineState.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/PixelRegion.h"

// A director with a real window (under Xvfb) for drawing tests. The frame is
// drawn into the back buffer and read back with glReadPixels; pixel
// coordinates are window pixels from the bottom-left corner.
class RenderTestWindow {
public:
    RenderTestWindow(float frameWidth, float frameHeight, float designWidth, float designHeight,
                     engine::ResolutionPolicy policy = engine::ResolutionPolicy::EXACT_FIT) {
        view_ = engine::GLView::createWithRect("render test", engine::Rect(0, 0, frameWidth, frameHeight));
        if (!view_) return;
        view_->setDesignResolutionSize(designWidth, designHeight, policy);
        engine::Director::getInstance()->setOpenGLView(view_);
    }

    ~RenderTestWindow() { releaseEngineState(); }

    bool ok() const { return view_ != nullptr; }
    engine::GLView* view() const { return view_; }

    // Makes the scene the running one (one frame of the director's loop).
    void run(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop();
    }

    // Draws the running scene into the back buffer, as a frame does.
    void draw() {
        engine::Director* director = engine::Director::getInstance();
        director->getRenderer()->clear();
        director->pushMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        director->getRunningScene()->render(director->getRenderer(), engine::Mat4::IDENTITY);
        director->popMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        glFinish();
    }

    std::array<int, 4> pixel(int x, int y) const {
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // Every pixel of the rectangle within the tolerance of the colour (RGB).
    bool regionIs(int x, int y, int w, int h, std::array<int, 3> rgb, int tolerance = 8) const {
        return pixelRegionIs([this](int i, int j) { return pixel(i, j); }, x, y, w, h, rgb, tolerance);
    }

private:
    engine::GLView* view_ = nullptr;
};

// A PNG of solid-colour vertical stripes, written for a test.
inline void writeStripes(const std::string& path, int width, int height,
                         const std::vector<std::array<unsigned char, 4>>& stripes) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto& c = stripes[static_cast<size_t>(x * static_cast<int>(stripes.size()) / width)];
            rgba.insert(rgba.end(), c.begin(), c.end());
        }
    engine::Image image;
    image.initWithRawData(rgba.data(), rgba.size(), width, height, 8);
    image.saveToFile(path);
}
