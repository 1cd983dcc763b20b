/*
 * Keeps one texture per key in a lazily created singleton and loads image files on a miss.
 * addImage releases its own reference after inserting, so the map's reference is what keeps a new
 * texture alive and a count of 1 means nobody else uses it.
 */
#include "engine/renderer/TextureCache.h"

#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {
TextureCache* instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!instance) instance = new TextureCache();
    return instance;
}

void TextureCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

TextureCache::~TextureCache() = default;

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    // A cached path returns the existing texture without reading the file.
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    auto* image = new Image();
    Texture2D* texture = nullptr;
    // The path doubles as the cache key.
    if (image->initWithImageFile(path)) texture = addImage(image, path);
    // The image is released whether or not loading worked.
    image->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image) return nullptr;
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    textures_.insert(key, texture);
    texture->release();
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    return textures_.get(key);
}

void TextureCache::removeTexture(Texture2D* texture) {
    textures_.eraseIf([texture](Texture2D* cached) { return cached == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means only the cache holds the texture.
    textures_.eraseIf([](Texture2D* cached) { return cached->getReferenceCount() == 1; });
}

Texture2D* TextureCache::getWhiteTexture() {
    static const char* kKey = "engine:white";
    if (Texture2D* texture = getTextureForKey(kKey)) return texture;
    const unsigned char white[4] = {255, 255, 255, 255};
    auto* image = new Image();
    // A single opaque white pixel, built once and then served from the cache under a fixed key.
    Texture2D* texture = image->initWithRawData(white, 4, 1, 1, 8) ? addImage(image, kKey) : nullptr;
    image->release();
    return texture;
}

}  // namespace engine
