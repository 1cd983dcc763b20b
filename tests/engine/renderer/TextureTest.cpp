/*
 * Exercises image decoding and raw-data checks, texture creation and sampling parameters, and the
 * shared texture cache. A helper builds a small 4 x 2 RGBA image that tests save to PNG, reload or
 * hand to the cache. The fixture adds a GL context, a temporary directory and a helper that reads
 * a texture parameter back from GL.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/renderer/GLContextTest.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

// A 4 x 2 image: left half opaque red, right half half-transparent blue.
Image* makeImage() {
    // Pixels are appended row by row at four bytes each, so the buffer holds 4 * 2 * 4 = 32 bytes
    // and the blue pixels start at byte offset 8 of each row.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            if (x < 2) rgba.insert(rgba.end(), {255, 0, 0, 255});
            else rgba.insert(rgba.end(), {0, 0, 255, 128});
        }
    // The caller owns the returned reference and must release it, as each test using this helper
    // does.
    auto* image = new Image();
    image->initWithRawData(rgba.data(), rgba.size(), 4, 2, 8);
    return image;
}

class TextureTest : public GLContextTest {
protected:
    GLint param(Texture2D* t, GLenum name) {
        // glGetTexParameteriv reads from whichever texture is bound, so this texture is bound
        // first; it stays bound afterwards.
        glBindTexture(GL_TEXTURE_2D, t->getName());
        GLint v = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
        return v;
    }
    TempDirectory dir;
};

}  // namespace

TEST(ImageTest, RawDataShorterThanThePixelsIsRefused) {
    unsigned char bytes[8] = {};
    Image image;
    // A 2 x 2 image at 8 bits needs 2 * 2 * 4 = 16 bytes, more than the 8 given.
    EXPECT_FALSE(image.initWithRawData(bytes, sizeof bytes, 2, 2, 8));
    EXPECT_FALSE(image.initWithRawData(bytes, sizeof bytes, 1, 1, 16));
    // A 2 x 1 image at 8 bits needs exactly 8 bytes, so the same buffer is accepted.
    EXPECT_TRUE(image.initWithRawData(bytes, sizeof bytes, 2, 1, 8));
}

TEST(ImageTest, PngRoundTripPremultipliesColour) {
    TempDirectory dir;
    Image* image = makeImage();
    ASSERT_TRUE(image->saveToFile(dir.file("a.png")));
    image->release();
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(dir.file("a.png")));
    EXPECT_EQ(loaded.getWidth(), 4);
    EXPECT_EQ(loaded.getHeight(), 2);
    EXPECT_TRUE(loaded.hasPremultipliedAlpha());
    const unsigned char* p = loaded.getData();
    // The red pixel has alpha 255, so premultiplying leaves its red channel at 255.
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(p[2 * 4 + 2], 128);  // blue 255 at alpha 128 premultiplied
    EXPECT_EQ(p[2 * 4 + 3], 128);
}

TEST(ImageTest, JpegDecodes) {
    TempDirectory dir;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 200, 0, 255));
    // IMG_SaveJPG returns 0 on success; quality 95 keeps the compression loss small.
    ASSERT_EQ(IMG_SaveJPG(surface, dir.file("g.jpg").c_str(), 95), 0);
    SDL_FreeSurface(surface);
    Image image;
    ASSERT_TRUE(image.initWithImageFile(dir.file("g.jpg")));
    EXPECT_EQ(image.getWidth(), 8);
    // JPEG is lossy, so the green channel may drift by up to 6; the format carries no alpha, and
    // the decoded pixel is expected to come back opaque.
    EXPECT_NEAR(image.getData()[1], 200, 6);
    EXPECT_EQ(image.getData()[3], 255);
}

TEST(ImageTest, MissingOrCorruptFilesFail) {
    TempDirectory dir;
    Image image;
    EXPECT_FALSE(image.initWithImageFile(dir.file("none.png")));
    FILE* f = fopen(dir.file("bad.png").c_str(), "wb");
    fputs("not an image", f);
    fclose(f);
    // A file with a .png name but text content must fail just as a missing file does.
    EXPECT_FALSE(image.initWithImageFile(dir.file("bad.png")));
}

TEST_F(TextureTest, RawRgbaTextureKeepsItsContentSize) {
    const unsigned char white[4] = {255, 255, 255, 255};
    Texture2D texture;
    // The content size of 100 x 40 is stored as given, independent of the 1 x 1 pixel dimensions.
    ASSERT_TRUE(texture.initWithData(white, 4, static_cast<Texture2D::PixelFormat>(9), 1, 1, Size(100, 40)));
    EXPECT_EQ(texture.getPixelFormat(), Texture2D::PixelFormat::RGBA8888);
    EXPECT_EQ(texture.getPixelsWide(), 1);
    EXPECT_FLOAT_EQ(texture.getContentSize().width, 100);
    EXPECT_FLOAT_EQ(texture.getContentSize().height, 40);
    // Raw data is taken as is, unlike the PNG path above, which reports premultiplied alpha.
    EXPECT_FALSE(texture.hasPremultipliedAlpha());
    // Three bytes are fewer than the 1 * 1 * 4 that one RGBA8888 pixel needs.
    EXPECT_FALSE(texture.initWithData(white, 3, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
}

TEST_F(TextureTest, AliasedAndAntialiasedFiltering) {
    const unsigned char white[4] = {255, 255, 255, 255};
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(white, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    EXPECT_EQ(param(&texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    texture.setAliasTexParameters();
    EXPECT_EQ(param(&texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(param(&texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    texture.setAntiAliasTexParameters();
    EXPECT_EQ(param(&texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    // Mipmaps are generated before the mipmapped minification filter set below, which samples
    // them.
    texture.generateMipmap();
    EXPECT_TRUE(texture.hasMipmaps());
    // The read-backs show that the min filter is the first field and wrap T is the last.
    texture.setTexParameters({GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    EXPECT_EQ(param(&texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(param(&texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
}

TEST_F(TextureTest, CacheLoadsAFileOnce) {
    Image* image = makeImage();
    image->saveToFile(dir.file("a.png"));
    image->release();
    // The cache is a shared instance, so the count of 1 below relies on it starting this test
    // empty; the repeated add and the failed load leave no extra entry.
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* first = cache->addImage(dir.file("a.png"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->hasPremultipliedAlpha());
    // Adding the same path again returns the cached texture instead of loading the file a second
    // time.
    EXPECT_EQ(cache->addImage(dir.file("a.png")), first);
    EXPECT_EQ(cache->getTextureForKey(dir.file("a.png")), first);
    EXPECT_FLOAT_EQ(first->getContentSize().width, 4);
    EXPECT_EQ(cache->addImage(dir.file("missing.png")), nullptr);
    EXPECT_EQ(cache->count(), 1u);
}

TEST_F(TextureTest, ImagesAddedUnderAKeyAreMadeOnce) {
    Image* image = makeImage();
    TextureCache* cache = TextureCache::getInstance();
    // The key names the entry: a second image under the same key is not made into a new texture,
    // and the first texture outlives the release of its image.
    Texture2D* texture = cache->addImage(image, "Some Key");
    image->release();
    ASSERT_NE(texture, nullptr);
    Image* other = makeImage();
    EXPECT_EQ(cache->addImage(other, "Some Key"), texture);
    other->release();
    // Removing by key drops the entry, so a later lookup finds nothing.
    cache->removeTextureForKey("Some Key");
    EXPECT_EQ(cache->getTextureForKey("Some Key"), nullptr);
}
