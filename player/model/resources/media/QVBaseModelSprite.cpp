/*
 * Gives a sprite model its attributes and maps its id to image files, a sprite-frame cache key and
 * a texture. Paths come from QVMediaPath, so a rejected "Format" yields an empty path, and
 * textureOf turns that into a null texture without touching the disk. getTexture tries the effect
 * file before the plain image. createSprite and spriteFrame only read the sprite-frame cache, so
 * they return null until a frame under the name from spriteFrameName has been put there.
 */
#include "model/resources/media/QVBaseModelSprite.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "model/QVAttributeNames.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeRect.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/resources/media/QVMediaPath.h"

namespace {
// The getters return references, so these fallbacks need static lifetime; a reference to a
// temporary would dangle once the getter returned.
const engine::Size kNoSize;
const engine::Rect kNoRect;
const std::string kNoText;

// Mipmapped, smooth and repeating, with the strongest anisotropic filtering the driver offers.
void configureTexture(engine::Texture2D* texture) {
    texture->generateMipmap();
    // In OpenGL a mipmap minifying filter on a texture without mipmaps leaves the texture
    // incomplete, so plain linear filtering is used when generation produced none.
    const GLuint minFilter = texture->hasMipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    texture->setTexParameters({minFilter, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    texture->setMaxAnisotropy();
}

// The cached texture of the file, or a new one when the file exists and loads.
engine::Texture2D* textureOf(const std::string& path) {
    auto* cache = engine::TextureCache::getInstance();
    // A cached texture is returned as it is, so configureTexture runs once per file, on its first
    // load.
    if (engine::Texture2D* cached = cache->getTextureForKey(path)) return cached;
    // An empty path, which QVMediaPath gives for a rejected format, counts as a missing file.
    if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) return nullptr;
    engine::Texture2D* texture = cache->addImage(path);
    if (texture) configureTexture(texture);
    return texture;
}
}  // namespace

QVBaseModelSprite::QVBaseModelSprite(const std::string& name)
    : QVModel(name),
      size_(new QVAttributeSize("Size"_name, this)),
      sourceRect_(new QVAttributeRect("Source Rect"_name, this)),
      sourceSize_(new QVAttributeSize("SourceSize"_name, this)),
      format_(new QVAttributeString("Format"_name, this)),
      offset_(new QVAttributePoint("Offset"_name, this)),
      hasAlpha_(new QVAttributeBool("Has Alpha"_name, this)),
      imageHash_(new QVAttributeString("Image Hash"_name, this)) {
    // With this default, a new sprite with id 7 resolves to the data folder plus
    // "/images/QVModelSprite_ID7.png".
    format_->setValue("png", true);
}

// Each field is looked up by name on this copy instead of taking the source's pointers, which
// belong to the source model.
QVBaseModelSprite::QVBaseModelSprite(const QVBaseModelSprite& source)
    : QVModel(source),
      size_(attributeAs<QVAttributeSize>("Size")),
      sourceRect_(attributeAs<QVAttributeRect>("Source Rect")),
      sourceSize_(attributeAs<QVAttributeSize>("SourceSize")),
      format_(attributeAs<QVAttributeString>("Format")),
      offset_(attributeAs<QVAttributePoint>("Offset")),
      hasAlpha_(attributeAs<QVAttributeBool>("Has Alpha")),
      imageHash_(attributeAs<QVAttributeString>("Image Hash")) {}

std::string QVBaseModelSprite::imagePath() const {
    // Example: data folder "/d", id 7 and format "png" give "/d/images/QVModelSprite_ID7.png".
    return QVMediaPath::fileNameFromData(QVMediaPath::dataFolder(), "/images/QVModelSprite_ID", id(), getFormat(),
                                         "QVBaseModelSprite::imagePath");
}

std::string QVBaseModelSprite::effectPath() const {
    return QVMediaPath::fileNameFromData(QVMediaPath::dataFolder(), "/effects/QVModelSprite_ID", id(), getFormat(),
                                         "QVBaseModelSprite::effectPath");
}

// createSprite and spriteFrame look the frame up under this name; id 7 gives "QVModelSprite_ID7".
std::string QVBaseModelSprite::spriteFrameName() const { return "QVModelSprite_ID" + std::to_string(id()); }

engine::Sprite* QVBaseModelSprite::createSprite() const {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(spriteFrameName());
    if (sprite) sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return sprite;
}

engine::SpriteFrame* QVBaseModelSprite::spriteFrame() const {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName());
}

engine::Texture2D* QVBaseModelSprite::getTexture() const {
    // Both paths are built from "Format", so a rejected format empties both and the result is
    // null.
    if (engine::Texture2D* effect = textureOf(effectPath())) return effect;
    return textureOf(imagePath());
}

const engine::Size& QVBaseModelSprite::getSize() const { return size_ ? size_->value() : kNoSize; }
const engine::Rect& QVBaseModelSprite::getSourceRect() const { return sourceRect_ ? sourceRect_->value() : kNoRect; }
const engine::Size& QVBaseModelSprite::getSourceSize() const {
    return sourceSize_ ? sourceSize_->value() : kNoSize;
}
const std::string& QVBaseModelSprite::getFormat() const { return format_ ? format_->value() : kNoText; }
engine::Vec2 QVBaseModelSprite::getOffset() const { return offset_ ? offset_->value() : engine::Vec2(); }
// A missing attribute reads as false.
bool QVBaseModelSprite::getHasAlpha() const { return hasAlpha_ && hasAlpha_->value(); }
const std::string& QVBaseModelSprite::getImageHash() const { return imageHash_ ? imageHash_->value() : kNoText; }
