/*
 * Tests sprite drawing in a rendered scene. Images are written to a temporary directory, loaded or
 * cut into frames, drawn through window.draw, and checked by sampling window regions. The cases
 * cover file-backed and solid-colour sprites, tint and blending, atlas frames looked up by name,
 * and sprites that have no texture.
 */
#include <gtest/gtest.h>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/RenderSceneTest.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

class SpriteTest : public RenderSceneTest {
protected:
    TempDirectory dir;
};

}  // namespace

TEST_F(SpriteTest, DrawsAnImageFileScaledAboutItsCentre) {
    writeStripes(dir.file("stripes.png"), 4, 4, {{255, 0, 0, 255}, {0, 0, 255, 255}});
    Sprite* sprite = Sprite::create(dir.file("stripes.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.5f);
    // Alias parameters keep the stripe edge sharp when the sprite is scaled 10 times.
    sprite->getTexture()->setAliasTexParameters();
    sprite->setPosition(100, 50);
    sprite->setScale(10);
    scene->addChild(sprite);
    window.draw();
    // 40 x 40 pixels centred on (100, 50): red left half, blue right half.
    EXPECT_TRUE(window.regionIs(82, 32, 14, 36, {255, 0, 0}));
    EXPECT_TRUE(window.regionIs(104, 32, 14, 36, {0, 0, 255}));
    // Columns 70..76 and 124..130 lie beyond the sprite's 80..120 edges.
    EXPECT_TRUE(window.regionIs(70, 30, 6, 40, {0, 0, 0}));
    EXPECT_TRUE(window.regionIs(124, 30, 6, 40, {0, 0, 0}));
}

TEST_F(SpriteTest, SolidColourSpriteFillsItsRectangle) {
    Sprite* sprite = solidSprite(60, 20, {0, 200, 0, 255});
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 60);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(20, 30);
    scene->addChild(sprite);
    window.draw();
    // Anchor (0, 0) at (20, 30) covers 20..80 by 30..50, and the region is inset by 2.
    EXPECT_TRUE(window.regionIs(22, 32, 56, 16, {0, 200, 0}));
    // One quad drawn in the one pass of the default camera.
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawnBatches(), 1u);
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawnVertices(), 4u);
    EXPECT_TRUE(window.regionIs(82, 30, 10, 20, {0, 0, 0}));
    EXPECT_TRUE(window.regionIs(20, 52, 60, 10, {0, 0, 0}));
}

TEST_F(SpriteTest, OpacityColourAndBlendingTintTheQuad) {
    Sprite* sprite = solidSprite(50, 50, {255, 255, 255, 255});
    sprite->setPosition(50, 50);
    sprite->setColor(Color3B(255, 0, 0));
    // Tinting white to red and halving opacity over black gives about 128 red. Additive blue over
    // black stays pure blue.
    sprite->setOpacity(128);
    scene->addChild(sprite);
    Sprite* additive = solidSprite(50, 50, {0, 0, 255, 255});
    additive->setPosition(150, 50);
    additive->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(additive);
    window.draw();
    EXPECT_TRUE(window.regionIs(40, 40, 20, 20, {128, 0, 0}, 10));
    EXPECT_TRUE(window.regionIs(140, 40, 20, 20, {0, 0, 255}));
}

TEST_F(SpriteTest, FramesOfAnAtlasShowTheirRectangle) {
    writeStripes(dir.file("atlas.png"), 8, 4, {{255, 0, 0, 255}, {0, 255, 0, 255}});
    auto* texture = TextureCache::getInstance()->addImage(dir.file("atlas.png"));
    texture->setAliasTexParameters();
    // Rect (4, 0, 4, 4) picks the right half of the 8 x 4 stripes, the green one, so only green
    // shows when scaled to 40 x 40.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(4, 0, 4, 4)),
                                                    "green");
    Sprite* sprite = Sprite::createWithSpriteFrameName("green");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent"), nullptr);
    sprite->setPosition(100, 50);
    sprite->setScale(10);
    scene->addChild(sprite);
    window.draw();
    EXPECT_TRUE(window.regionIs(82, 32, 36, 36, {0, 255, 0}));
}

TEST_F(SpriteTest, ASpriteWithoutTextureDrawsNothing) {
    Sprite* sprite = Sprite::create();
    sprite->setPosition(100, 50);
    scene->addChild(sprite);
    window.draw();
    EXPECT_TRUE(window.regionIs(90, 40, 20, 20, {0, 0, 0}));
    // A missing file makes no sprite at all, unlike the textureless create above.
    EXPECT_EQ(Sprite::create(dir.file("missing.png")), nullptr);
}
