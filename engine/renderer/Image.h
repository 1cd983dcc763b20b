#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

struct SDL_Surface;

namespace engine {

// Decoded pixels, always 8-bit RGBA in memory, rows from the top. PNG and
// JPEG files decode through SDL2_image; colour is premultiplied by alpha on
// load, as the sprites' default blending expects.
class Image : public Ref {
public:
    Image() = default;

    // False (logged) when the file is missing or cannot be decoded.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const unsigned char* data, size_t length);
    // Raw RGBA pixels, 8 bits per component; anything else is refused.
    bool initWithRawData(const unsigned char* data, size_t length, int width, int height,
                         int bitsPerComponent, bool preMultiplied = false);

    const unsigned char* getData() const { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    bool hasAlpha() const { return hasAlpha_; }
    const std::string& getFilePath() const { return filePath_; }

    // Writes a PNG (screenshots, generated fixtures).
    bool saveToFile(const std::string& path) const;

private:
    bool takeSurface(SDL_Surface* surface);

    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    bool hasAlpha_ = false;
    std::string filePath_;
};

}  // namespace engine
