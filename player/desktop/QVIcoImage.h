#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

// Reads Windows icon files: a directory of images, each a PNG or a bitmap
// without file header whose height counts the colour rows and the transparency
// mask together.
class QVIcoImage {
public:
    // The largest image of the icon (then the deepest colour) as an RGBA32
    // surface the caller frees, or null when no image in it can be read.
    static SDL_Surface* decode(const std::vector<uint8_t>& bytes);

    // The same for a file; null for a missing file as for a damaged one.
    static SDL_Surface* load(const std::string& path);
};
