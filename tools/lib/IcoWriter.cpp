/*
 * Builds Windows icon files from RGBA images. `encode` rejects the whole set if any image is out
 * of range or fails to encode. Each image becomes either PNG bytes through SDL_image or a
 * bottom-up bitmap with a one-bit transparency mask. It then writes the 6-byte header (reserved 0,
 * type 1, count), one 16-byte directory entry per image with its size and offset, and the image
 * data in the same order. `write` saves the result only when it is not empty, and `solid` builds a
 * one-colour image.
 */
#include "IcoWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/FileUtils.h"

namespace {
// Low byte first: the icon format is little-endian.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::vector<uint8_t> encodePng(const IcoWriter::Image& image) {
    // Wraps the caller's pixels in place, with a pitch of four bytes a pixel; the `const_cast` is
    // needed only to satisfy the SDL signature.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    // PNG output goes into a fixed buffer of width·height·5 + 1024 bytes, 328,704 for 256 by 256.
    // If the PNG would not fit, the save fails and the image gives an empty result.
    std::vector<uint8_t> buffer(static_cast<size_t>(image.width) * image.height * 5 + 1024);
    SDL_RWops* sink = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    bool saved = sink && IMG_SavePNG_RW(surface, sink, 0) == 0;
    // The stream position after saving is the number of PNG bytes written.
    Sint64 size = sink ? SDL_RWtell(sink) : 0;
    if (sink) SDL_RWclose(sink);
    SDL_FreeSurface(surface);
    if (!saved || size <= 0) return {};
    buffer.resize(static_cast<size_t>(size));
    return buffer;
}

// Bitmap rows run bottom-up and are padded to 4 bytes; the mask follows the
// colour rows, one bit a pixel, set where the pixel is transparent.
std::vector<uint8_t> encodeBitmap(const IcoWriter::Image& image) {
    // Only Bitmap24 drops to 24 bits. Bitmap32 keeps the alpha bytes, while the mask-only kind
    // writes 0 in each.
    const int bitCount = image.encoding == IcoWriter::Encoding::Bitmap24 ? 24 : 32;
    const bool alphaBytes = image.encoding == IcoWriter::Encoding::Bitmap32;
    const int w = image.width, h = image.height;
    // Each row is rounded up to a multiple of 4 bytes. For width 3, a 24-bit row takes 12 bytes (9
    // of pixels) and a mask row takes 4.
    const size_t colourStride = static_cast<size_t>((w * bitCount + 31) / 32) * 4;
    const size_t maskStride = static_cast<size_t>((w + 31) / 32) * 4;
    std::vector<uint8_t> out;
    // A 40-byte bitmap header whose height is doubled, because the colour rows and the mask rows
    // are stacked.
    put32(out, 40);
    put32(out, static_cast<uint32_t>(w));
    put32(out, static_cast<uint32_t>(h * 2));
    put16(out, 1);
    put16(out, static_cast<uint32_t>(bitCount));
    // Compression 0 means uncompressed, and the next field is the size of colour plus mask data.
    put32(out, 0);
    put32(out, static_cast<uint32_t>((colourStride + maskStride) * h));
    // Horizontal and vertical resolution and the two colour-count fields, all left 0.
    for (int i = 0; i < 4; ++i) put32(out, 0);

    for (int y = h - 1; y >= 0; --y) {
        size_t rowStart = out.size();
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Stored in blue, green, red order.
            out.insert(out.end(), {p[2], p[1], p[0]});
            if (bitCount == 32) out.push_back(alphaBytes ? p[3] : 0);
        }
        // Pads the row with zero bytes up to the stride.
        out.resize(rowStart + colourStride, 0);
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride, 0);
        for (int x = 0; x < w; ++x)
            if (image.rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] < 128) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<uint8_t> encodeImage(const IcoWriter::Image& image) {
    switch (image.encoding) {
        case IcoWriter::Encoding::Png: return encodePng(image);
        case IcoWriter::Encoding::Bitmap32:
        case IcoWriter::Encoding::Bitmap24:
        case IcoWriter::Encoding::Bitmap32MaskOnly: return encodeBitmap(image);
    }
    // An encoding outside the switch gives empty bytes, which makes `encode` fail.
    return {};
}
}  // namespace

std::vector<uint8_t> IcoWriter::encode(const std::vector<Image>& images) {
    std::vector<std::vector<uint8_t>> encoded;
    for (const Image& image : images) {
        // Sizes must be 1 to 256 and the pixel data exactly 4 bytes a pixel, or the whole set
        // yields no bytes.
        if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256 ||
            image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
            return {};
        encoded.push_back(encodeImage(image));
        if (encoded.back().empty()) return {};
    }

    std::vector<uint8_t> out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<uint32_t>(images.size()));
    // Data starts after the header and every entry: 38 for two images.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const Image& image = images[i];
        // A size of 256 is stored as 0, since the field is one byte.
        out.push_back(static_cast<uint8_t>(image.width == 256 ? 0 : image.width));
        out.push_back(static_cast<uint8_t>(image.height == 256 ? 0 : image.height));
        // No palette count, then a reserved byte.
        out.push_back(0);
        out.push_back(0);
        // One colour plane and the bit depth, which matches the bitmap encoder: 24 only for
        // Bitmap24.
        put16(out, 1);
        put16(out, image.encoding == Encoding::Bitmap24 ? 24 : 32);
        put32(out, static_cast<uint32_t>(encoded[i].size()));
        put32(out, offset);
        offset += static_cast<uint32_t>(encoded[i].size());
    }
    for (const auto& bytes : encoded) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

bool IcoWriter::write(const std::string& path, const std::vector<Image>& images) {
    std::vector<uint8_t> bytes = encode(images);
    // An empty encode returns false without writing a file.
    return !bytes.empty() && engine::FileUtils::getInstance()->writeDataToFile(bytes, path);
}

IcoWriter::Image IcoWriter::solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                                  Encoding encoding) {
    Image image{width, height, {}, encoding};
    // Repeats the four bytes once per pixel. A zero or negative size leaves the pixel data empty,
    // and `encode` then rejects the image.
    for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, a});
    return image;
}
