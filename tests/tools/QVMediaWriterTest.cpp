/*
 * Checks the media writer, which turns model resources into files under a game folder. It covers
 * sprite pictures or grey placeholders, atlas images with their frame lists, bitmap fonts and
 * sounds, and button faces drawn in the pixel font. Pictures are read back through Screenshot and
 * text files through textOf.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "QVAtlasWriter.h"
#include "QVMediaWriter.h"
#include "QVPixelFont.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/resources/media/QVModelAtlas.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/media/QVModelSprite.h"
#include "support/PlayerRun.h"
#include "support/TempDirectory.h"

namespace {

// Reads the whole file; a missing file gives an empty string, so the find checks fail rather than
// throw.
std::string textOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<QVModelSprite> spriteOfSize(float width, float height) {
    auto sprite = QVModel::makeModel<QVModelSprite>("");
    sprite->attributeAs<QVAttributeSize>("Size")->setValue(engine::Size(width, height), true);
    return sprite;
}

class MediaWriter : public ::testing::Test {
protected:
    // Entering makes the temporary folder the working directory, so every relative "game" path
    // lands inside it. Declared before media, so the folder is entered before the writer is built
    // and left after the writer is destroyed.
    TempDirectory folder{{.enter = true}};
    QVMediaWriter media;
};

}  // namespace

// A sprite with a set image gets that image's 3 by 5 size, not its own 8 by 8. A sprite without
// one gets a mid-grey picture of its own 12 by 6 size.
TEST_F(MediaWriter, SpritesGetTheirPictureOrAGreySquareOfTheirSize) {
    auto given = spriteOfSize(8, 8);
    auto plain = spriteOfSize(12, 6);
    media.setImage(*given, QVMediaImage::solid(3, 5, {255, 0, 0, 255}));
    media.write("game", {given, plain});
    Screenshot first(std::filesystem::path("game") / given->imagePath());
    EXPECT_EQ(first.width(), 3);
    EXPECT_EQ(first.height(), 5);
    EXPECT_EQ(first.pixel(0, 0), (std::array<int, 3>{255, 0, 0}));
    Screenshot second(std::filesystem::path("game") / plain->imagePath());
    EXPECT_EQ(second.width(), 12);
    EXPECT_EQ(second.height(), 6);
    EXPECT_EQ(second.pixel(0, 0), (std::array<int, 3>{128, 128, 128}));
    for (const char* file : {"game/Default.png", "game/icon.ico"}) EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

// The sprite sizes are zero, so frame sizes come from the images. With a 4-pixel margin, the wide
// frame sits at (4,4) and the tall one at 4+30+4 = 38. That makes the atlas 38+10+4 = 52 wide and
// 4+30+4 = 38 high. Pixel (40,10) falls inside the tall blue frame.
TEST_F(MediaWriter, AnAtlasListsEveryFrameWhereItsPictureLies) {
    auto atlas = QVModel::makeModel<QVModelAtlas>("");
    auto wide = spriteOfSize(0, 0);
    auto tall = spriteOfSize(0, 0);
    media.setImage(*wide, QVMediaImage::solid(30, 10, {0, 255, 0, 255}));
    media.setImage(*tall, QVMediaImage::solid(10, 30, {0, 0, 255, 255}));
    atlas->appendChild(wide);
    atlas->appendChild(tall);
    media.write("game", {atlas});
    const std::string list = textOf(std::filesystem::path("game") / atlas->framesPath());
    EXPECT_NE(list.find("<key>" + wide->spriteFrameName() + "</key>"), std::string::npos);
    EXPECT_NE(list.find("<string>{{4,4},{30,10}}</string>"), std::string::npos) << list;
    EXPECT_NE(list.find("<string>{{38,4},{10,30}}</string>"), std::string::npos) << list;
    Screenshot image(std::filesystem::path("game") / atlas->imagePath());
    EXPECT_EQ(image.width(), 52);
    EXPECT_EQ(image.height(), 38);
    EXPECT_EQ(image.pixel(40, 10), (std::array<int, 3>{0, 0, 255}));
}

// Width limit 100, spacing 2, three 40 by 20 frames. The first sits at x 2 and the second at
// 2+40+2 = 44. A third at 86 would run past 100, so it moves to x 2, y 2+20+2 = 24. The used width
// is 44+40+2 = 86 and the height 24+20+2 = 46.
TEST_F(MediaWriter, PackingStartsANewRowWhenAFrameWouldPassTheAtlasWidth) {
    std::vector<QVAtlasWriter::Frame> frames(3);
    for (auto& frame : frames) frame.image = QVMediaImage::solid(40, 20, {0, 0, 0, 255});
    int width = 0;
    int height = 0;
    QVAtlasWriter::pack(frames, 100, 2, &width, &height);
    EXPECT_EQ(frames[1].x, 44);
    EXPECT_EQ(frames[2].x, 2);
    EXPECT_EQ(frames[2].y, 24);
    EXPECT_EQ(width, 86);
    EXPECT_EQ(height, 46);
}

TEST_F(MediaWriter, FontsAndSoundsAreWrittenAtTheirModelsPaths) {
    auto font = QVModel::makeModel<QVModelFont>("");
    auto sound = QVModel::makeModel<QVModelSound>("");
    media.setSound(*sound, {{440.0, 660.0}, 0.1});
    media.write("game", {font, sound});
    const std::filesystem::path fnt = std::filesystem::path("game") / font->fontPath();
    const std::string text = textOf(fnt);
    // The page line must name a PNG with the font file's stem, and that PNG must exist beside it.
    EXPECT_NE(text.find("page id=0 file=\"" + std::filesystem::path(fnt).replace_extension(".png").filename().string()),
              std::string::npos);
    EXPECT_NE(text.find("char id=65 "), std::string::npos) << "A";
    EXPECT_NE(text.find("char id=97 "), std::string::npos) << "a, drawn as A";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(fnt).replace_extension(".png")));
    // The sound file only has to exceed 1000 bytes here; its content is not checked.
    EXPECT_GT(std::filesystem::file_size(std::filesystem::path("game") / sound->soundPath()), 1000u);
}

TEST_F(MediaWriter, ButtonFacesCarryTheirTextInThePixelFont) {
    // A 100 by 40 face with one letter I.
    QVMediaImage face = QVMediaImage::button(100, 40, {10, 20, 30, 255}, "I");
    EXPECT_EQ(face.pixel(0, 0), (QVMediaImage::Colour{255, 255, 255, 255})) << "the border";
    EXPECT_EQ(face.pixel(10, 20), (QVMediaImage::Colour{10, 20, 30, 255})) << "the fill";
    // The glyph is drawn four times its height and centred vertically in the 40-pixel face; column
    // 50 is the face's horizontal middle, where the I's top bar lies.
    const int top = (40 - QVPixelFont::kGlyphHeight * 4) / 2;
    EXPECT_EQ(face.pixel(50, top), (QVMediaImage::Colour{255, 255, 255, 255})) << "the I's top bar";
}
