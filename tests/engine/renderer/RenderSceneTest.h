#pragma once

#include <gtest/gtest.h>

#include <array>

#include "engine/2d/Sprite.h"
#include "engine/base/EventDispatcher.h"
#include "engine/renderer/RenderTestWindow.h"
#include "engine/renderer/Texture2D.h"

// For tests that draw or touch a running scene: a 200 x 100 window showing the
// design area one point to one pixel, with an empty scene running in it.
// A fixture that adds to SetUp calls this one first and returns if it skipped.
class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window.ok()) GTEST_SKIP() << "no window";
        scene = engine::Scene::create();
        window.run(scene);
        dispatcher = engine::Director::getInstance()->getEventDispatcher();
    }
    RenderTestWindow window{200, 100, 200, 100};
    engine::Scene* scene = nullptr;
    engine::EventDispatcher* dispatcher = nullptr;
};

// The player's plain rectangles: a 1 x 1 texture stretched over a rectangle.
inline engine::Sprite* solidSprite(float width, float height, std::array<unsigned char, 4> rgba) {
    using engine::Texture2D;
    engine::Sprite* sprite = engine::Sprite::create();
    auto* texture = new Texture2D();
    texture->initWithData(rgba.data(), 4, Texture2D::PixelFormat::RGBA8888, 1, 1, engine::Size(width, height));
    sprite->setTexture(texture);
    sprite->setTextureRect(engine::Rect(0, 0, width, height));
    texture->release();
    return sprite;
}
