/*
 * Tests graphics helpers against a live GL context from the fixture. A solid-colour sprite
 * stretches a 1×1 texture of its colour to the size it was asked for. The dummy texture is a
 * cached 2×2 all-white texture, built once. The soft-shadow check refuses only one vendor and
 * renderer pair.
 */
#include <gtest/gtest.h>

#include "app/QVGraphicsUtils.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/GLContextTest.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

using namespace engine;

namespace {

class GraphicsUtils : public GLContextTest {};

}  // namespace

TEST_F(GraphicsUtils, SolidColourSpriteShowsItsColourAtItsSize) {
    Sprite* sprite = createSolidColorSprite(Size(40, 30), Color4B(10, 200, 30, 128));
    ASSERT_NE(sprite, nullptr);
    Texture2D* texture = sprite->getTexture();
    ASSERT_NE(texture, nullptr);
    // One texel carries the colour, and the texture rect stretches it to 40 × 30.
    EXPECT_EQ(texture->getPixelsWide(), 1);
    EXPECT_EQ(texture->getPixelsHigh(), 1);
    EXPECT_EQ(sprite->getTextureRect().size.width, 40.0f);
    EXPECT_EQ(sprite->getTextureRect().size.height, 30.0f);
    EXPECT_EQ(sprite->getContentSize().width, 40.0f);
    unsigned char pixel[4] = {};
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    // Reads the single texel back. Every channel, alpha included, must equal the Color4B given.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 10);
    EXPECT_EQ(pixel[1], 200);
    EXPECT_EQ(pixel[2], 30);
    EXPECT_EQ(pixel[3], 128);
}

TEST_F(GraphicsUtils, DummyTextureIsBuiltOnceAndCached) {
    Texture2D* first = createDummyTexture();
    ASSERT_NE(first, nullptr);
    // The second call returns the same pointer, found under the cache key.
    EXPECT_EQ(createDummyTexture(), first);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("Kestrova Dummy Texture"), first);
    EXPECT_EQ(first->getPixelsWide(), 2);
    // 2 × 2 texels × 4 channels = 16 bytes, all 255.
    unsigned char pixels[16] = {};
    glBindTexture(GL_TEXTURE_2D, first->getName());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    for (unsigned char byte : pixels) EXPECT_EQ(byte, 255);
}

TEST_F(GraphicsUtils, PcfShadowsAreAskedOnceOfTheDriver) {
    EXPECT_TRUE(gpuAllowsPcfShadows());  // Mesa's software renderer
    // The second call must give the same answer as the first.
    EXPECT_TRUE(gpuAllowsPcfShadows());
}

TEST(GpuCheck, OnlyTheOneOldChipRefusesSoftShadows) {
    EXPECT_FALSE(gpuAllowsPcfShadows("Intel Corporation", "Quadro NVS 3100M/PCIe"));
    // The match ignores case and does not need the renderer's suffix.
    EXPECT_FALSE(gpuAllowsPcfShadows("INTEL", "nvs 3100m"));
    EXPECT_TRUE(gpuAllowsPcfShadows("Intel", "Mesa Intel(R) UHD Graphics"));
    // The same renderer name under another vendor is allowed, so the vendor and renderer must both
    // match.
    EXPECT_TRUE(gpuAllowsPcfShadows("NVIDIA Corporation", "NVS 3100M"));
    EXPECT_TRUE(gpuAllowsPcfShadows("Mesa", "llvmpipe"));
}
