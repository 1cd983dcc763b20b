/*
 * Tests of label nodes built from a real bitmap font. SetUp cleans the controller, registers a
 * font whose only glyph is '0' and writes its font file and page image, then sets the label's Font
 * attribute to that font's id. The tests check the node's text and anchor for each action and
 * alignment, and how a start-scene label reads the section id given by the class-wide destination
 * source. TearDown clears that static source so it cannot leak into other tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/2d/Label.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/SpriteTestSupport.h"

namespace {

// A registered font of one glyph, '0', with its page image; labels show the other
// characters as blanks.
std::shared_ptr<QVModelFont> writeFont() {
    // The font is added to the controller so the label can find it by the id written into its Font
    // attribute in SetUp.
    auto font = std::static_pointer_cast<QVModelFont>(QVModelFont::create());
    QVModelController::shared()->addModel(font);
    std::filesystem::create_directories(std::filesystem::path(font->fontPath()).parent_path());
    const std::filesystem::path fnt = font->fontPath();
    // The page line names the .png beside the .fnt, which is the image written below at the same
    // path with the extension replaced.
    const std::string page = fnt.filename().replace_extension(".png").string();
    std::ofstream(fnt) << "info face=\"Digits\" size=12\n"
                          "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
                          "page id=0 file=\"" << page << "\"\n"
                          "chars count=1\n"
                          "char id=48 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=10 page=0\n";
    SpriteModelTest::writeImage(std::filesystem::path(fnt).replace_extension(".png").string(), 16, 16);
    return font;
}

class ObjectLabel : public SpriteModelTest {
protected:
    void SetUp() override {
        SpriteModelTest::SetUp();
        // If the base fixture skipped the test, nothing here is set up and the test body does not
        // run.
        if (IsSkipped()) return;
        // Cleaning before the font is registered keeps models from earlier tests out of the
        // controller.
        QVModelController::shared()->clean();
        label = std::static_pointer_cast<QVModelObjectLabel>(QVModelObjectLabel::create());
        label->fontAttribute()->setValue(std::to_string(writeFont()->id()));
    }
    void TearDown() override {
        // The destination source is static on the label class, so it is reset before the base
        // teardown for every test, including those that never set it.
        QVModelObjectLabel::setDestinationSource(nullptr);
        SpriteModelTest::TearDown();
    }

    std::shared_ptr<QVModelObjectLabel> label;
};

}  // namespace

TEST_F(ObjectLabel, ACustomTextIsShownCentredWhateverItsAlignment) {
    // With kCustomVector the stored text is shown and the anchor is centred even though Left
    // alignment was set.
    label->actionAttribute()->setValue("kCustomVector");
    label->alignmentAttribute()->setValue("kCCTextAlignmentLeft");
    label->textAttribute()->setValue("Hello");
    engine::LabelBMFont* node = label->createLabel();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getString(), "Hello");
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(ObjectLabel, OtherActionsKeepTheFontsZeroAndTakeTheAlignment) {
    for (const auto& [alignment, anchor] : {std::pair{"kCCTextAlignmentLeft", engine::Vec2(0.0f, 0.5f)},
                                            std::pair{"kCCTextAlignmentRight", engine::Vec2(1.0f, 0.5f)},
                                            std::pair{"", engine::Vec2(0.5f, 0.5f)}}) {
        // Other actions show "0", the font's only glyph, and the anchor's x follows the alignment
        // (left 0, right 1, empty text 0.5) while y stays 0.5.
        label->actionAttribute()->setValue("kScoreVector");
        label->alignmentAttribute()->setValue(alignment);
        engine::LabelBMFont* node = label->createLabel();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getString(), "0");
        EXPECT_EQ(node->getAnchorPoint(), anchor) << alignment;
    }
}

TEST_F(ObjectLabel, AStartSceneLabelNamesTheStoredLevelSection) {
    label->actionAttribute()->setValue("kStartSceneName");
    // With no destination source the label shows "0". A source returning a registered section's id
    // shows that section's name, and an id with no model behind it falls back to "0".
    EXPECT_EQ(label->createLabel()->getString(), "0");

    auto section = QVModelLevelSection::create();
    section->setName("Level 2");
    QVModelController::shared()->addModel(section);
    const std::uint32_t id = section->id();
    QVModelObjectLabel::setDestinationSource([id] { return id; });
    EXPECT_EQ(label->createLabel()->getString(), "Level 2");
    QVModelObjectLabel::setDestinationSource([] { return 123456u; });
    EXPECT_EQ(label->createLabel()->getString(), "0");
}
