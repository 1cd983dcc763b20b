/*
 * Tests the font model. It checks the default name and single attribute. It also checks label
 * creation from a bitmap font file at the path fontPath gives. The fixture extends SpriteModelTest
 * and creates data/fonts so that writeFont can write the .fnt file and its page image there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SpriteTestSupport.h"
#include "engine/2d/Label.h"
#include "model/resources/media/QVModelFont.h"

namespace {
// A font of one glyph, '0', on a 16 x 16 page.
void writeFont(const std::string& fntPath) {
    // The page entry is the font file's own name with .png, so it resolves to the image written
    // next to it below.
    const std::string page = std::filesystem::path(fntPath).filename().replace_extension(".png").string();
    std::ofstream(fntPath) << "info face=\"Digits\" size=12\n"
                              "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
                              "page id=0 file=\"" << page << "\"\n"
                              "chars count=1\n"
                              "char id=48 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=10 page=0\n";
    // The 16 by 16 image matches scaleW and scaleH in the common line.
    SpriteModelTest::writeImage(std::filesystem::path(fntPath).replace_extension(".png").string(), 16, 16);
}

class QVModelFontTest : public SpriteModelTest {
protected:
    void SetUp() override {
        SpriteModelTest::SetUp();
        // fontPath points inside data/fonts, so the directory must exist before writeFont opens
        // the file.
        std::filesystem::create_directories("data/fonts");
    }
};
}  // namespace

TEST(QVModelFont, TheDefaultNameIsDefaultFontAndThereAreNoOtherAttributes) {
    auto font = QVModelFont::create();
    EXPECT_EQ(font->name(), "Default Font");
    EXPECT_EQ(font->attributeCount(), 1u);
}

TEST_F(QVModelFontTest, LabelsShowAZeroAnchoredAtTheirLeftEdge) {
    auto font = QVModel::makeModel<QVModelFont>("");
    writeFont(font->fontPath());
    engine::LabelBMFont* label = font->createLabel();
    ASSERT_NE(label, nullptr);
    // The label shows "0", the only glyph the file defines (char id 48).
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    // The label is left aligned with its anchor at the left edge, halfway up.
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    // A count of 1 means the caller holds the only reference to the new label.
    EXPECT_EQ(label->getReferenceCount(), 1u);
}

TEST_F(QVModelFontTest, AMissingFontFileGivesNoLabel) {
    auto font = QVModel::makeModel<QVModelFont>("");
    // No file is written, so createLabel returns null instead of a label.
    EXPECT_EQ(font->createLabel(), nullptr);
}
