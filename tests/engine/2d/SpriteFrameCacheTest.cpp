/*
 * Tests loading sprite frame lists from XML plist files written to a temporary directory.
 * writeImage and writeText create an opaque white PNG and the list. framesPlist wraps frame
 * entries and optional metadata in the plist outline. The fixture prepares a 128 x 64
 * atlas_ID3.png before each test, and each test then loads through the shared SpriteFrameCache and
 * checks the frames, their texture and the cache's count.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/renderer/GLContextTest.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

void writeImage(const std::string& path, int width, int height) {
    // width × height × 4 bytes of 255: opaque white RGBA at 8 bits per channel.
    std::vector<unsigned char> rgba(static_cast<size_t>(width * height * 4), 255);
    Image image;
    image.initWithRawData(rgba.data(), rgba.size(), width, height, 8);
    image.saveToFile(path);
}

void writeText(const std::string& path, const std::string& text) {
    // The temporary stream writes and closes at the end of the statement, so the file is complete
    // before any load.
    std::ofstream(path) << text;
}

// metadata is placed beside frames inside the top dict; left empty, it adds nothing.
std::string framesPlist(const std::string& frames, const std::string& metadata = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" + frames + "</dict>" + metadata + "</dict></plist>";
}

class SpriteFrameCacheTest : public GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        // Returns early when the base skipped the test, so no image is written.
        if (IsSkipped()) return;
        // Used by lists that name no texture. As the first test asserts, a list named
        // atlas_ID3.plist finds this image by the list's own name with .png.
        writeImage(dir.file("atlas_ID3.png"), 128, 64);
    }
    TempDirectory dir;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, ReadsFramesWithTrimInformation) {
    writeText(dir.file("atlas_ID3.plist"),
              framesPlist("<key>QVModelSprite_ID12</key><dict>"
                          "<key>frame</key><string>{{2, 4},{64,32}}</string>"
                          "<key>offset</key><string>{1.5,-2}</string>"
                          "<key>sourceSize</key><string>{70,40}</string></dict>"
                          "<key>QVModelSprite_ID13</key><dict>"
                          "<key>frame</key><string>{{66,0},{10,10}}</string></dict>"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // The first frame carries offset and sourceSize; the second carries only a frame rect.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(dir.file("atlas_ID3.plist")));
    SpriteFrame* frame = cache->getSpriteFrameByName("QVModelSprite_ID12");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), TextureCache::getInstance()->getTextureForKey(dir.file("atlas_ID3.png")));
    EXPECT_FLOAT_EQ(frame->getRect().origin.x, 2);
    EXPECT_FLOAT_EQ(frame->getRect().origin.y, 4);
    EXPECT_FLOAT_EQ(frame->getRect().size.width, 64);
    EXPECT_FLOAT_EQ(frame->getOffset().x, 1.5f);
    EXPECT_FLOAT_EQ(frame->getOffset().y, -2);
    EXPECT_FLOAT_EQ(frame->getOriginalSize().height, 40);
    SpriteFrame* plain = cache->getSpriteFrameByName("QVModelSprite_ID13");
    ASSERT_NE(plain, nullptr);
    // Without sourceSize, the original size falls back to the frame's own 10 x 10.
    EXPECT_FLOAT_EQ(plain->getOriginalSize().width, 10);
    EXPECT_EQ(cache->getSpriteFrameByName("QVModelSprite_ID14"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TextureNameComesFromTheMetadata) {
    writeImage(dir.file("other.png"), 16, 16);
    writeText(dir.file("list.plist"),
              framesPlist("<key>a</key><dict><key>frame</key><string>{{0,0},{16,16}}</string></dict>",
                          "<key>metadata</key><dict><key>textureFileName</key><string>other.png</string></dict>"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir.file("list.plist")));
    // Width 16 shows the texture came from other.png, named in the metadata and found beside the
    // list, not from the 128 x 64 atlas.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("a")->getTexture()->getPixelsWide(), 16);
}

TEST_F(SpriteFrameCacheTest, BadFramesAreSkippedAndTheRestKept) {
    // Checked against the 128 x 64 atlas. "outside" runs to x 164, "rotated" is flagged rotated,
    // "garbage" has a non-number, and "negative" has width -4. Only "good" survives, and the load
    // still reports success.
    writeText(dir.file("atlas_ID3.plist"),
              framesPlist("<key>outside</key><dict><key>frame</key><string>{{100,0},{64,10}}</string></dict>"
                          "<key>rotated</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                          "<key>rotated</key><true/></dict>"
                          "<key>garbage</key><dict><key>frame</key><string>{{a,0},{4,4}}</string></dict>"
                          "<key>negative</key><dict><key>frame</key><string>{{0,0},{-4,4}}</string></dict>"
                          "<key>good</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(dir.file("atlas_ID3.plist")));
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_NE(cache->getSpriteFrameByName("good"), nullptr);
}

TEST_F(SpriteFrameCacheTest, UnreadableListsFail) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // A missing file, truncated XML, and a list with no frames whose implied noimage.png is absent
    // all fail, and none of them adds frames.
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("missing.plist")));
    writeText(dir.file("broken.plist"), "<plist><dict><key>frames</key>");
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("broken.plist")));
    writeText(dir.file("noimage.plist"), framesPlist(""));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("noimage.plist")));
    EXPECT_EQ(cache->count(), 0u);
}
