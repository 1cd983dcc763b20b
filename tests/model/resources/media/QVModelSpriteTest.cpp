/*
 * Tests the sprite model: the order and classes of its attributes, the file paths and frame name
 * built from its id and format, the refusal of a format that is not a plain extension, and, with a
 * GL context, how textures are loaded, set up and used for engine sprites. textureParameter binds
 * a texture and reads back one integer parameter, so tests can check the GL state the engine set.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <fstream>

#include "SpriteTestSupport.h"
#include "engine/2d/Sprite.h"
#include "model/QVAttributeString.h"
#include "support/LogCapture.h"

namespace {
// This leaves the texture bound to GL_TEXTURE_2D, which the anisotropy query in
// ANewTextureIsMipmappedAndRepeats relies on.
GLint textureParameter(engine::Texture2D* texture, GLenum parameter) {
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}
}  // namespace

TEST(QVModelSprite, AttributesComeInRecordOrderWithPngAsFormat) {
    auto sprite = QVModel::makeModel<QVModelSprite>("");
    std::vector<std::string> names, classes;
    for (const QVBaseAttribute* attribute : sprite->attributes()) {
        names.push_back(attribute->name());
        classes.push_back(attribute->className());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Size", "Source Rect", "SourceSize", "Format", "Offset",
                                               "Has Alpha", "Image Hash"}));
    EXPECT_EQ(classes, (std::vector<std::string>{"QVAttributeString", "QVAttributeSize", "QVAttributeRect",
                                                 "QVAttributeSize", "QVAttributeString", "QVAttributePoint",
                                                 "QVAttributeBool", "QVAttributeString"}));
    EXPECT_EQ(sprite->getFormat(), "png");
}

// The id is printed as unsigned, so 4294967295 appears in full rather than as a negative number;
// the format becomes the extension.
TEST(QVModelSprite, FilesAndFrameAreNamedByTheFullUnsignedId) {
    auto sprite = QVModel::makeModel<QVModelSprite>("");
    const struct {
        std::uint32_t id;
        const char* format;
        const char *image, *effect, *frame;
    } cases[] = {
        {12, "png", "data/images/QVModelSprite_ID12.png", "data/effects/QVModelSprite_ID12.png", "QVModelSprite_ID12"},
        {4294967295u, "jpg", "data/images/QVModelSprite_ID4294967295.jpg",
         "data/effects/QVModelSprite_ID4294967295.jpg", "QVModelSprite_ID4294967295"},
    };
    for (const auto& c : cases) {
        sprite->setId(c.id);
        sprite->attributeAsString("Format")->setValue(c.format);
        EXPECT_EQ(sprite->imagePath(), c.image);
        EXPECT_EQ(sprite->effectPath(), c.effect);
        EXPECT_EQ(sprite->spriteFrameName(), c.frame);
    }
}

// A format holding slashes and ".." gives empty paths, and each path getter logs its own line.
TEST(QVModelSprite, AFormatThatIsNotPlainLeavesNoPathAndIsLogged) {
    auto sprite = QVModel::makeModel<QVModelSprite>("");
    sprite->setId(5);
    sprite->attributeAsString("Format")->setValue("png/../../../secret");
    LogCapture log;
    EXPECT_EQ(sprite->imagePath(), "");
    EXPECT_EQ(sprite->effectPath(), "");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "QVBaseModelSprite::imagePath - model 5 has no plain file extension, its file counts as missing",
                               "QVBaseModelSprite::effectPath - model 5 has no plain file extension, its file counts as missing"}));
}

class QVModelSpriteTextureTest : public SpriteModelTest {};

TEST_F(QVModelSpriteTextureTest, TheEffectImageComesFirstThenThePlainImage) {
    auto sprite = makeSprite();
    // No file has been written yet, so there is no texture.
    EXPECT_EQ(sprite->getTexture(), nullptr);

    writeImage(sprite->imagePath(), 8, 8);
    engine::Texture2D* plain = sprite->getTexture();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getPixelsWide(), 8);
    // A second call returns the same texture object as the first.
    EXPECT_EQ(sprite->getTexture(), plain);

    auto other = makeSprite();
    writeImage(other->imagePath(), 8, 8);
    // When both files exist, the 16-pixel effect image wins over the 8-pixel plain one.
    writeImage(other->effectPath(), 16, 16);
    EXPECT_EQ(other->getTexture()->getPixelsWide(), 16);
}

TEST_F(QVModelSpriteTextureTest, AnEffectFileThatCannotBeDecodedFallsBackToThePlainImage) {
    auto sprite = makeSprite();
    std::ofstream(sprite->effectPath(), std::ios::binary) << "not an image";
    writeImage(sprite->imagePath(), 8, 8);
    engine::Texture2D* texture = sprite->getTexture();
    ASSERT_NE(texture, nullptr);
    // The fallback texture is the one the texture cache holds under the plain image path.
    EXPECT_EQ(texture, engine::TextureCache::getInstance()->getTextureForKey(sprite->imagePath()));
}

TEST_F(QVModelSpriteTextureTest, ANewTextureIsMipmappedAndRepeats) {
    auto sprite = makeSprite();
    writeImage(sprite->imagePath(), 8, 8);
    engine::Texture2D* texture = sprite->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->hasMipmaps());
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
    GLfloat largest = 0.0f, anisotropy = 0.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    // This clears any GL error the anisotropy queries raised where that extension is missing;
    // largest then stays 0 and the check below is skipped.
    glGetError();
    if (largest >= 1.0f) {
        EXPECT_EQ(anisotropy, largest);
    }
}

TEST_F(QVModelSpriteTextureTest, SpritesComeFromTheFrameCacheAnchoredAtTheirCentre) {
    auto sprite = makeSprite();
    // Without a frame in the frame cache there is neither an engine sprite nor a frame.
    EXPECT_EQ(sprite->createSprite(), nullptr);
    EXPECT_EQ(sprite->spriteFrame(), nullptr);
    // The frame is found by the sprite's frame name alone, so registering it under that name is
    // enough.
    engine::SpriteFrame* frame = addFrame(*sprite);
    EXPECT_EQ(sprite->spriteFrame(), frame);
    engine::Sprite* shown = sprite->createSprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getSpriteFrame(), frame);
    EXPECT_EQ(shown->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}
