/*
 * Decodes image files or memory through SDL2_image into a tightly packed RGBA buffer with colour
 * premultiplied by alpha, or takes raw RGBA pixels as given. initWithImageFile reads the bytes and
 * hands them to initWithImageData, which decodes them to a surface and passes it to takeSurface
 * for conversion, copying and premultiplying. saveToFile writes the stored pixels as they are.
 */
#include "engine/renderer/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// IMG_Init runs once, on the first call; callers use it only for that side effect and ignore the
// result.
bool imageLibraryReady() {
    static bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) != 0;
    return ready;
}

}  // namespace

bool Image::initWithImageFile(const std::string& path) {
    filePath_ = path;
    // Through the file utilities, so images come from wherever game files do.
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        log("Image: cannot load \"%s\": missing or empty", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: cannot decode \"%s\"", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t length) {
    imageLibraryReady();
    // SDL_RWFromConstMem takes an int size, so longer buffers are refused before the cast.
    if (!data || length == 0 || length > static_cast<size_t>(INT32_MAX)) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(length));
    // The 1 makes IMG_Load_RW close the stream itself, whether or not decoding succeeds.
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        log("Image: cannot decode image data: %s", IMG_GetError());
        return false;
    }
    return takeSurface(surface);
}

bool Image::takeSurface(SDL_Surface* surface) {
    // A palette counts as possible transparency, so palette images report alpha even when fully
    // opaque.
    hasAlpha_ = SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->palette != nullptr;
    // ABGR8888 is R, G, B, A in memory on little-endian machines.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        log("Image: cannot convert pixels: %s", SDL_GetError());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const unsigned char*>(rgba->pixels);
    size_t rowBytes = static_cast<size_t>(width_) * 4;
    // Rows are copied one by one because the surface pitch may be wider than width * 4 bytes.
    for (int y = 0; y < height_; ++y)
        std::copy(src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                  src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch) + rowBytes,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // Rounded premultiply: colour 200 under alpha 128 gives (200 * 128 + 127) / 255 = 100; alpha
    // 255 leaves colour as it is and alpha 0 makes it 0.
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        for (size_t c = 0; c < 3; ++c) pixels_[i + c] = static_cast<unsigned char>((pixels_[i + c] * a + 127) / 255);
    }
    premultiplied_ = true;
    return true;
}

bool Image::initWithRawData(const unsigned char* data, size_t length, int width, int height,
                            int bitsPerComponent, bool preMultiplied) {
    if (!data || width <= 0 || height <= 0 || bitsPerComponent != 8) return false;
    size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (length < needed) {
        log("Image: raw data of %zu bytes is too short for %d x %d pixels", length, width, height);
        return false;
    }
    // Only width * height * 4 bytes are copied and extra bytes are ignored; these pixels are not
    // premultiplied here, only flagged.
    pixels_.assign(data, data + needed);
    width_ = width;
    height_ = height;
    premultiplied_ = preMultiplied;
    hasAlpha_ = true;
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    if (pixels_.empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
