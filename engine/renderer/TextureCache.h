#pragma once

#include <string>

#include "engine/base/RetainedMap.h"

namespace engine {

class Image;
class Texture2D;

// Textures by key: a file's path, or the key an image was added under. The
// cache holds one reference to each texture.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // Loads the file on first use; null (logged by the loader) when it cannot.
    Texture2D* addImage(const std::string& path);
    // Makes a texture of the image under the key, or returns the one there.
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    // One white texel, cached: what untextured drawing samples to show its colour.
    Texture2D* getWhiteTexture();

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures that nobody but the cache holds.
    void removeUnusedTextures();
    size_t count() const { return textures_.size(); }

    ~TextureCache();

private:
    TextureCache() = default;
    RetainedMap<Texture2D> textures_;
};

}  // namespace engine
