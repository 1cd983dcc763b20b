/*
 * Tests loading of BMFont descriptors. A GL fixture writes a 64 × 32 white page image into a temp
 * folder; each test writes a .fnt next to it and loads it by path. Checked here: metrics, glyphs
 * and kerning, and that a glyph outside the page is dropped. Also that loads are cached per file,
 * that bad or missing files give null, and that destroying the director lets go of the cached
 * fonts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/2d/BMFontConfiguration.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/renderer/GLContextTest.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

// C sits at x 60 with width 9, so it ends at x 69, past the 64-pixel page.
const char* kFont =
    "info face=\"Test Font\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 "
    "padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"font page.png\"\n"
    "chars count=3\n"
    "char id=65   x=0  y=0  width=10 height=12 xoffset=1 yoffset=4 xadvance=11 page=0 chnl=15\n"
    "char id=66   x=10 y=0  width=9  height=12 xoffset=0 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "char id=67   x=60 y=0  width=9  height=12 xoffset=0 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

class BMFontConfigurationTest : public GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        // Without a GL context there is nothing to load the page texture into, so the test is
        // skipped before any file is written.
        if (IsSkipped()) return;
        std::vector<unsigned char> rgba(64 * 32 * 4, 255);
        Image image;
        image.initWithRawData(rgba.data(), rgba.size(), 64, 32, 8);
        // The name has a space in it, matched by the quoted file= value in each font.
        image.saveToFile(dir.file("font page.png"));
    }
    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is returned.
        std::ofstream(dir.file(name)) << text;
        return dir.file(name);
    }
    TempDirectory dir;
};

}  // namespace

TEST_F(BMFontConfigurationTest, ReadsGlyphsMetricsAndKerning) {
    BMFontConfiguration* font = BMFontConfiguration::getOrCreate(write("f.fnt", kFont));
    ASSERT_NE(font, nullptr);
    EXPECT_FLOAT_EQ(font->getLineHeight(), 20);
    EXPECT_FLOAT_EQ(font->getBase(), 16);
    const BMFontConfiguration::Glyph* a = font->glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->rect.size.width, 10);
    EXPECT_FLOAT_EQ(a->xOffset, 1);
    EXPECT_FLOAT_EQ(a->yOffset, 4);
    EXPECT_FLOAT_EQ(a->xAdvance, 11);
    EXPECT_EQ(font->kerning('A', 'B'), -2);
    // Kerning is per ordered pair: only A followed by B has an entry, and a missing pair gives 0.
    EXPECT_EQ(font->kerning('B', 'A'), 0);
    EXPECT_NE(font->pageTexture(0), nullptr);
    // C reaches past the 64-pixel page and is dropped.
    EXPECT_EQ(font->glyph('C'), nullptr);
    EXPECT_EQ(font->glyphCount(), 2u);
}

TEST_F(BMFontConfigurationTest, FontsAreCachedByFile) {
    std::string path = write("f.fnt", kFont);
    // The same path twice gives the same object.
    EXPECT_EQ(BMFontConfiguration::getOrCreate(path), BMFontConfiguration::getOrCreate(path));
}

TEST_F(BMFontConfigurationTest, InvalidFilesGiveNull) {
    // In order: empty, not a font, zero lineHeight, no page line, a missing page image and a
    // negative page id. Each must give null.
    const std::string cases[] = {
        "",
        "this is not a font\n",
        "common lineHeight=0 base=16\npage id=0 file=\"font page.png\"\n",
        "common lineHeight=20 base=16\n",
        "common lineHeight=20 base=16\npage id=0 file=\"missing.png\"\n",
        "common lineHeight=20 base=16\npage id=-1 file=\"font page.png\"\n",
    };
    int n = 0;
    for (const std::string& text : cases)
        EXPECT_EQ(BMFontConfiguration::getOrCreate(write("bad" + std::to_string(n++) + ".fnt", text)), nullptr)
            << text;
    EXPECT_EQ(BMFontConfiguration::getOrCreate(dir.file("none.fnt")), nullptr);
}

TEST_F(BMFontConfigurationTest, TheDirectorsEndReleasesTheCachedFonts) {
    const std::string path = write("f.fnt", kFont);
    BMFontConfiguration* font = BMFontConfiguration::getOrCreate(path);
    ASSERT_NE(font, nullptr);
    font->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    // After the pool is cleared, 2 = the cache's reference plus this test's retain.
    EXPECT_EQ(font->getReferenceCount(), 2u);
    Director::getInstance();
    Director::destroyInstance();
    // Destroying the director dropped the cache's reference; the next load builds a new object.
    EXPECT_EQ(font->getReferenceCount(), 1u);
    EXPECT_NE(BMFontConfiguration::getOrCreate(path), font);
    font->release();
}
