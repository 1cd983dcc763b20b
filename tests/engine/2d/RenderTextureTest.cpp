/*
 * Tests offscreen render targets. Squares are visited straight into the renderer between begin and
 * end, render() runs the queued commands, and targetPixel reads the result back from the target's
 * framebuffer. The tests cover refused sizes, clearing, one target nested inside another, keeping
 * content across begins, the model-view stack, and showing the target upright in the scene.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <array>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/MatrixStack.h"
#include "engine/renderer/RenderSceneTest.h"
#include "engine/renderer/Renderer.h"

using engine::RenderTexture;

namespace {

class RenderTextureDrawing : public RenderSceneTest {
protected:
    // Saves the bound framebuffer, reads one pixel of the target in GL's bottom-up coordinates,
    // then rebinds the saved framebuffer so the window's binding is left as it was.
    static std::array<int, 3> targetPixel(const RenderTexture& target, int x, int y) {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, target.getFramebuffer());
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return {rgba[0], rgba[1], rgba[2]};
    }

    // A 16 x 16 square of the colour centred at the point, visited where it stands.
    void drawSquare(std::array<unsigned char, 4> rgba, float x, float y) {
        engine::Sprite* square = solidSprite(16, 16, rgba);
        square->setPosition(x, y);
        // Visited with an identity parent transform and a dirty flag, so its position alone places
        // it. The sprite is never added to the scene, only queued as draw commands.
        square->visit(renderer(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    }

    static engine::Renderer* renderer() { return engine::Director::getInstance()->getRenderer(); }
};

}  // namespace

TEST_F(RenderTextureDrawing, SizesBelowOnePixelMakeNoTarget) {
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-4, -4}})
        EXPECT_EQ(RenderTexture::create(w, h), nullptr) << w << " x " << h;
}

TEST_F(RenderTextureDrawing, ASpriteDrawnIntoTheTextureIsReadBackAndShownUpright) {
    RenderTexture* target = RenderTexture::create(64, 32);
    ASSERT_NE(target, nullptr);
    // The target is cleared to opaque blue. The red square covers 0..16 by 16..32, the top left of
    // the 64 x 32 target.
    target->beginWithClear(0, 0, 1, 1);
    drawSquare({255, 0, 0, 255}, 8, 24);
    target->end();
    // Nothing reaches the target until render executes the queued commands.
    renderer()->render();
    EXPECT_EQ(targetPixel(*target, 8, 24), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(targetPixel(*target, 40, 8), (std::array<int, 3>{0, 0, 255}));

    // Shown centred at (100, 50): its top-left red square lands top left.
    target->setPosition(100, 50);
    scene->addChild(target);
    window.draw();
    EXPECT_TRUE(window.regionIs(70, 54, 12, 10, {255, 0, 0}));
    EXPECT_TRUE(window.regionIs(100, 36, 20, 10, {0, 0, 255}));
    EXPECT_TRUE(window.regionIs(10, 10, 20, 20, {0, 0, 0})) << "the window's own viewport came back";
}

TEST_F(RenderTextureDrawing, ATargetBegunInsideAnotherReturnsToIt) {
    RenderTexture* outer = RenderTexture::create(32, 32);
    RenderTexture* inner = RenderTexture::create(32, 32);
    ASSERT_TRUE(outer && inner);
    outer->beginWithClear(0, 0, 0, 1);
    // Begun while outer is active, so inner's end must make outer current again for the green
    // square.
    inner->beginWithClear(0, 0, 0, 1);
    drawSquare({255, 0, 0, 255}, 8, 8);
    inner->end();
    drawSquare({0, 255, 0, 255}, 24, 24);
    outer->end();
    renderer()->render();
    EXPECT_EQ(targetPixel(*inner, 8, 8), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(targetPixel(*inner, 24, 24), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(targetPixel(*outer, 24, 24), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(targetPixel(*outer, 8, 8), (std::array<int, 3>{0, 0, 0}));
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // After the outer end, the default framebuffer is bound again.
    EXPECT_EQ(bound, 0);
}

TEST_F(RenderTextureDrawing, BeginWithoutClearKeepsWhatTheTextureHeld) {
    RenderTexture* target = RenderTexture::create(32, 32);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(0, 0, 1, 1);
    drawSquare({255, 0, 0, 255}, 8, 8);
    target->end();
    renderer()->render();
    // begin without a clear keeps the blue and red drawn before.
    target->begin();
    drawSquare({0, 255, 0, 255}, 24, 24);
    target->end();
    renderer()->render();
    EXPECT_EQ(targetPixel(*target, 8, 8), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(targetPixel(*target, 24, 24), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(targetPixel(*target, 24, 8), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(RenderTextureDrawing, AVisitWithoutArgumentsPlacesUnderTheModelViewStackTop) {
    RenderTexture* target = RenderTexture::create(32, 32);
    ASSERT_NE(target, nullptr);
    engine::Director* director = engine::Director::getInstance();
    target->beginWithClear(0, 0, 0, 1);
    director->pushMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    // Translating the stack top by 16 in x moves the square at (8, 8) to (24, 8) in the target.
    engine::translateMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, 16, 0, 0);
    engine::Sprite* square = solidSprite(8, 8, {0, 255, 0, 255});
    square->setPosition(8, 8);
    // The cast selects Node's no-argument visit, which takes its transform from the model-view
    // stack top.
    static_cast<engine::Node*>(square)->visit();
    director->popMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    target->end();
    renderer()->render();
    EXPECT_EQ(targetPixel(*target, 24, 8), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(targetPixel(*target, 8, 8), (std::array<int, 3>{0, 0, 0}));
}
