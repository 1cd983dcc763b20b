/*
 * Tests bitmap-font labels against a tiny font whose A and B are solid white blocks on a 32 × 16
 * page, written to a temp folder in SetUp. Layout tests read each letter sprite's position, found
 * by character index through getLetter. The drawing test renders into the fixture's window and
 * checks pixel regions. Also covered: alignment, word wrap, clamping and bad fonts. Colour,
 * opacity, camera mask and global order must reach the letters, including letters added later by
 * setString.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/RenderSceneTest.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

// A font whose 'A' (8 x 10) and 'B' (6 x 10) are solid white blocks.
const char* kBlocksFont =
    "info face=\"Blocks\" size=12\n"
    "common lineHeight=12 base=10 scaleW=32 scaleH=16 pages=1\n"
    "page id=0 file=\"blocks.png\"\n"
    "chars count=3\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=10 page=0\n"
    "char id=66 x=10 y=0 width=6 height=10 xoffset=1 yoffset=1 xadvance=8 page=0\n";

class LabelTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        if (IsSkipped()) return;
        std::vector<unsigned char> rgba(32 * 16 * 4, 0);
        // Sets all four channels to 255 over 10 rows, from column x0 for w columns. This makes A's
        // rect (0, 0, 8, 10) and B's (10, 0, 6, 10) opaque white.
        auto fill = [&](int x0, int w) {
            for (int y = 0; y < 10; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    for (int c = 0; c < 4; ++c) rgba[static_cast<size_t>((y * 32 + x) * 4 + c)] = 255;
        };
        fill(0, 8);
        fill(10, 6);
        Image image;
        image.initWithRawData(rgba.data(), rgba.size(), 32, 16, 8);
        image.saveToFile(dir.file("blocks.png"));
        std::ofstream(dir.file("blocks.fnt")) << kBlocksFont;
        fnt = dir.file("blocks.fnt");
    }
    TempDirectory dir;
    std::string fnt;
};

}  // namespace

TEST_F(LabelTest, OneSpritePerLetterLaidOutByTheFontMetrics) {
    LabelBMFont* label = LabelBMFont::create("AB", fnt);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getChildrenCount(), 2u);
    // Width is the sum of the advances, 10 + 8 = 18; height is the single line's lineHeight of 12.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 18);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 12);
    Sprite* a = label->getLetter(0);
    Sprite* b = label->getLetter(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Positions are letter centres. A: pen 0 + xoffset 0 + half width 4 = 4; y: 12 - yoffset 1 -
    // half height 5 = 6.
    EXPECT_FLOAT_EQ(a->getPosition().x, 4);
    EXPECT_FLOAT_EQ(a->getPosition().y, 6);
    // B: pen 10 + xoffset 1 + half width 3 = 14.
    EXPECT_FLOAT_EQ(b->getPosition().x, 14);
    label->setString("BAB");
    EXPECT_EQ(label->getChildrenCount(), 3u);
    label->setString("A");
    EXPECT_EQ(label->getChildrenCount(), 1u);
    EXPECT_EQ(label->getString(), "A");
}

TEST_F(LabelTest, AlignmentPlacesEachLineInTheWidth) {
    Label* label = Label::createWithBMFont(fnt, "AB\nA", TextHAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    // Two lines of lineHeight 12.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 24);
    // The short line is centred under the long one (18 wide against 10).
    EXPECT_FLOAT_EQ(label->getLetter(3)->getPosition().x, 4 + 4);
    // Index 2 is the newline, which gets no sprite.
    EXPECT_EQ(label->getLetter(2), nullptr);
    label->setDimensions(40, 0);
    label->setAlignment(TextHAlignment::RIGHT);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 40);
    // Right-aligned in 40, the 18-wide line starts at 22. B's centre is 22 + 10 + 1 + 3 = 36,
    // written as 40 - 8 + 1 + 3.
    EXPECT_FLOAT_EQ(label->getLetter(1)->getPosition().x, 40 - 8 + 1 + 3);
}

TEST_F(LabelTest, WordsWrapAtTheLineWidth) {
    // At width 25, "AB " takes 10 + 8 + 5 = 23, so the second "AB" moves to a new line. Letter 3,
    // the second A, starts that line at x 4.
    Label* label = Label::createWithBMFont(fnt, "AB AB", TextHAlignment::LEFT, 25);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 24);
    EXPECT_FLOAT_EQ(label->getLetter(3)->getPosition().x, 4);
    EXPECT_LT(label->getLetter(3)->getPosition().y, label->getLetter(0)->getPosition().y);
}

TEST_F(LabelTest, ClampHidesLettersOutsideTheDimensions) {
    Label* label = Label::createWithBMFont(fnt, "AB");
    // A 12 × 12 box: A spans x 0-8 inside it, B spans 11-17 past it. CLAMP hides B, and NONE shows
    // it again.
    label->setDimensions(12, 12);
    label->setOverflow(Label::Overflow::CLAMP);
    EXPECT_TRUE(label->getLetter(0)->isVisible());
    EXPECT_FALSE(label->getLetter(1)->isVisible());
    label->setOverflow(Label::Overflow::NONE);
    EXPECT_TRUE(label->getLetter(1)->isVisible());
}

TEST_F(LabelTest, MissingOrInvalidFontsGiveNoLabel) {
    EXPECT_EQ(LabelBMFont::create("0", dir.file("missing.fnt")), nullptr);
    std::ofstream(dir.file("junk.fnt")) << "junk";
    EXPECT_EQ(Label::createWithBMFont(dir.file("junk.fnt"), "0"), nullptr);
    LabelBMFont* label = LabelBMFont::create();
    // A missing file makes initWithString return false; the same label can then be set up with a
    // good font.
    EXPECT_FALSE(label->initWithString("0", dir.file("missing.fnt"), 0, TextHAlignment::LEFT, Vec2::ZERO));
    EXPECT_TRUE(label->initWithString("0", fnt, 0, TextHAlignment::LEFT, Vec2::ZERO));
    // '0' is not in the font: no letter, no crash.
    EXPECT_EQ(label->getLetter(0), nullptr);
}

TEST_F(LabelTest, ColourAndOpacityReachTheLetters) {
    LabelBMFont* label = LabelBMFont::create("AB", fnt);
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(100);
    // Each letter is white, so it shows the label's colour as is: green stays 0. The letter added
    // by setString takes the current opacity.
    EXPECT_EQ(label->getLetter(1)->getDisplayedColor().g, 0);
    EXPECT_EQ(label->getLetter(1)->getDisplayedOpacity(), 100);
    label->setString("ABA");
    EXPECT_EQ(label->getLetter(2)->getDisplayedOpacity(), 100);
}

TEST_F(LabelTest, DrawsTheLettersInTheLabelColour) {
    LabelBMFont* label = LabelBMFont::create("AB", fnt);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(50, 40);
    label->setScale(2);
    label->setColor(Color3B(255, 0, 0));
    scene->addChild(label);
    window.draw();
    // Scale 2 from the bottom-left corner: A covers x 50-66, y 42-62; B covers x 72-84.
    EXPECT_TRUE(window.regionIs(52, 45, 12, 14, {255, 0, 0}));
    EXPECT_TRUE(window.regionIs(74, 45, 8, 14, {255, 0, 0}));
    // The regions are sampled a little inside those edges. The gap between A and B must stay
    // black, and so must a band below the letters.
    EXPECT_TRUE(window.regionIs(67, 45, 4, 14, {0, 0, 0}));
    EXPECT_TRUE(window.regionIs(50, 30, 40, 8, {0, 0, 0}));
}

TEST_F(LabelTest, NewLettersFollowTheLabelsCameraMaskAndGlobalOrder) {
    LabelBMFont* label = LabelBMFont::create("A", fnt);
    label->setCameraMask(4);
    label->setGlobalZOrder(2.0f);
    // The letters are made only now, after the mask and order were set, so they must copy them
    // from the label.
    label->setString("ABBA");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(label->getLetter(i)->getCameraMask(), 4);
        EXPECT_FLOAT_EQ(label->getLetter(i)->getGlobalZOrder(), 2.0f);
    }
}
