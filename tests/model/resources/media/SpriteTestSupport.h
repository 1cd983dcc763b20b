/*
 * Base fixture for sprite model tests: it needs a GL context and skips the test without one. It
 * works in a temporary directory it enters, holding the "data/images" and "data/effects" folders
 * the models' relative paths point into. Teardown destroys the frame cache, texture cache and
 * director, clears the current autorelease pool and cleans the model controller, so no texture,
 * frame or model carries over into the next test. The helpers write a solid image file or register
 * a one-pixel-high frame under a sprite's frame name.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/GLTestContext.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "model/QVModelController.h"
#include "model/resources/media/QVModelSprite.h"
#include "support/TempDirectory.h"

// A GL context and a working directory with a "data" folder, for sprite models
// whose files and frames the test makes.
class SpriteModelTest : public ::testing::Test {
public:
    static void writeImage(const std::string& path, int width, int height) {
        // Every byte is 255, so the image is opaque white; the 8 is the bits per component.
        std::vector<unsigned char> rgba(static_cast<size_t>(width * height * 4), 255);
        engine::Image image;
        image.initWithRawData(rgba.data(), rgba.size(), width, height, 8);
        image.saveToFile(path);
    }

protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp skips the test body as well.
        if (!context_.ok()) GTEST_SKIP() << "no GL context: " << context_.error();
        std::filesystem::create_directories("data/images");
        std::filesystem::create_directories("data/effects");
    }
    void TearDown() override {
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        engine::Director::destroyInstance();
        QVModelController::shared()->clean();
    }

    static std::shared_ptr<QVModelSprite> makeSprite() { return QVModel::makeModel<QVModelSprite>(""); }

    // Puts a frame of the given pixel width under the sprite's frame name.
    engine::SpriteFrame* addFrame(const QVModelSprite& sprite, int width = 4) {
        // The pixels are width × 1 RGBA texels of zero bytes.
        auto* texture = new engine::Texture2D();
        std::vector<unsigned char> pixels(static_cast<size_t>(width * 4), 0);
        texture->initWithData(pixels.data(), pixels.size(), engine::Texture2D::PixelFormat::RGBA8888, width, 1,
                              engine::Size(float(width), 1));
        auto* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(width), 1));
        // The local reference is released once the frame holds the texture, so the frame and the
        // frame cache keep it alive.
        texture->release();
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, sprite.spriteFrameName());
        return frame;
    }

    GLTestContext context_;
    // Declared after context_, the directory is entered on construction, so the relative "data"
    // folders from SetUp are made inside it.
    TempDirectory dir_{{.enter = true}};
};
