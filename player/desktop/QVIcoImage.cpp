/*
 * Decodes a Windows ".ico" file into an RGBA SDL surface. readDirectory checks the header, keeps
 * the entries whose data lies inside the file and sorts them best first. decode tries them in that
 * order and returns the first that decodes. Each entry is either a PNG, handed to SDL_image, or a
 * bitmap without a file header, which gets one so that SDL can read it; transparency then comes
 * from the AND mask whenever the colour data carries none.
 */
#include "desktop/QVIcoImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/FileUtils.h"

namespace {
constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
constexpr size_t kBitmapFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
// Capping each side at 1024 keeps width * bitCount far inside int range.
constexpr int kLargestSide = 1024;

struct Entry {
    int width;
    int height;
    int bitCount;
    size_t offset;
    size_t size;
};

// Icon fields are little-endian.
uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void write32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<Entry> readDirectory(const std::vector<uint8_t>& bytes) {
    std::vector<Entry> entries;
    // The reserved word must be 0 and the type 1 (icon); any other file, a cursor of type 2
    // included, yields no entries.
    if (bytes.size() < kDirectorySize || read16(&bytes[0]) != 0 || read16(&bytes[2]) != 1) return entries;
    size_t count = read16(&bytes[4]);
    // count is at most 65535, so this sum cannot overflow.
    if (kDirectorySize + count * kEntrySize > bytes.size()) return entries;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = &bytes[kDirectorySize + i * kEntrySize];
        // A size byte of 0 means 256; bytes 6, 8 and 12 of an entry hold the bit count, data size
        // and data offset.
        Entry entry{e[0] ? e[0] : 256, e[1] ? e[1] : 256, read16(e + 6), read32(e + 12), read32(e + 8)};
        // Comparing against bytes.size() - entry.offset avoids overflowing offset + size; entries
        // under 8 bytes are skipped.
        if (entry.offset >= bytes.size() || entry.size > bytes.size() - entry.offset || entry.size < 8) continue;
        entries.push_back(entry);
    }
    // Best first: the largest image, then the most colours.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // A 32×32 entry beats a 16×16 one whatever their depths; at equal area 32 bits beats 8,
        // and the stable sort keeps file order for full ties.
        if (a.width * a.height != b.width * b.height) return a.width * a.height > b.width * b.height;
        return a.bitCount > b.bitCount;
    });
    return entries;
}

SDL_Surface* toRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    // The input is freed either way; a failed conversion gives null.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

SDL_Surface* decodePng(const uint8_t* data, size_t size) {
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 lets SDL close the RWops itself.
    return source ? toRgba(IMG_LoadTyped_RW(source, 1, "PNG")) : nullptr;
}

// Older icons leave every alpha byte of a 32-bit image 0 and keep the
// transparency in the mask alone. (SDL's loader makes such an image opaque,
// so the bytes are checked here, before it.)
bool alphaBytesAllZero(const uint8_t* rows, size_t stride, int width, int height) {
    // Alpha is the fourth byte of each 4-byte pixel in the stored rows.
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rows + stride * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 0) return false;
    }
    return true;
}

// The mask rows run bottom-up like the colour rows; a set bit is transparent.
void applyMask(SDL_Surface* surface, const uint8_t* mask, size_t maskSize) {
    // Mask rows are padded to 4 bytes: a 16-wide image has (16 + 31) / 32 * 4 = 4 bytes per row.
    size_t stride = static_cast<size_t>((surface->w + 31) / 32) * 4;
    // With a mask too short, the alpha from the conversion stays.
    if (stride * static_cast<size_t>(surface->h) > maskSize) return;
    for (int y = 0; y < surface->h; ++y) {
        // Surface row y reads mask row h - 1 - y, because the surface rows run top-down.
        const uint8_t* maskRow = mask + stride * static_cast<size_t>(surface->h - 1 - y);
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        // Bit 7 of each mask byte is the leftmost pixel; byte 3 of an RGBA32 pixel is its alpha.
        for (int x = 0; x < surface->w; ++x) row[x * 4 + 3] = (maskRow[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
    }
}

SDL_Surface* decodeBitmap(const uint8_t* data, size_t size) {
    if (size < kInfoHeaderSize) return nullptr;
    uint32_t headerSize = read32(data);
    auto width = static_cast<int32_t>(read32(data + 4));
    auto doubledHeight = static_cast<int32_t>(read32(data + 8));
    int bitCount = read16(data + 14);
    uint32_t compression = read32(data + 16);
    uint32_t colorsUsed = read32(data + 32);
    bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
    if (headerSize < kInfoHeaderSize || headerSize > size || width <= 0 || width > kLargestSide ||
        doubledHeight <= 0 || doubledHeight > 2 * kLargestSide || doubledHeight % 2 != 0 || !knownDepth ||
        compression != 0 || colorsUsed > 256)
        return nullptr;
    // The height field counts colour and mask rows together: 64 means an image 32 high.
    const int height = doubledHeight / 2;
    // colorsUsed entries, else 2^bitCount up to 8 bits and none above, at 4 bytes each: an 8-bit
    // image without a count has 1024 bytes of palette.
    size_t paletteSize = (colorsUsed ? colorsUsed : bitCount <= 8 ? 1u << bitCount : 0u) * 4;
    // Rows padded to 4 bytes: width 16 at 24 bits gives (384 + 31) / 32 * 4 = 48.
    size_t colourStride = static_cast<size_t>((width * bitCount + 31) / 32) * 4;
    // The mask rows follow straight after the colour rows.
    size_t maskOffset = headerSize + paletteSize + colourStride * static_cast<size_t>(height);
    if (maskOffset > size) return nullptr;

    // SDL reads bitmap files, so the icon's bitmap gets a file header and the
    // height of its colour rows alone.
    std::vector<uint8_t> file(kBitmapFileHeaderSize + size);
    file[0] = 'B';
    file[1] = 'M';
    // Byte 2 holds the whole file size and byte 10 the offset of the pixel data.
    write32(&file[2], static_cast<uint32_t>(file.size()));
    write32(&file[10], static_cast<uint32_t>(kBitmapFileHeaderSize + headerSize + paletteSize));
    std::memcpy(&file[kBitmapFileHeaderSize], data, size);
    // Only the copy's height is changed to the colour rows alone; data keeps the doubled value.
    write32(&file[kBitmapFileHeaderSize + 8], static_cast<uint32_t>(height));

    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* surface = source ? toRgba(SDL_LoadBMP_RW(source, 1)) : nullptr;
    if (!surface) return nullptr;
    const uint8_t* colourRows = data + headerSize + paletteSize;
    // Depths below 32 bits have no alpha of their own; a 32-bit image with any nonzero alpha byte
    // keeps it.
    if (bitCount < 32 || alphaBytesAllZero(colourRows, colourStride, width, height))
        applyMask(surface, data + maskOffset, size - maskOffset);
    return surface;
}

SDL_Surface* decodeImage(const uint8_t* data, size_t size) {
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Eight signature bytes mark a PNG entry; anything else is read as a bitmap.
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return decodePng(data, size);
    return decodeBitmap(data, size);
}
}  // namespace

SDL_Surface* QVIcoImage::decode(const std::vector<uint8_t>& bytes) {
    for (const Entry& entry : readDirectory(bytes)) {
        // An entry that fails to decode passes the turn to the next best one.
        if (SDL_Surface* surface = decodeImage(&bytes[entry.offset], entry.size)) return surface;
    }
    return nullptr;
}

SDL_Surface* QVIcoImage::load(const std::string& path) {
    std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    // A missing or empty file gives null without decoding.
    return bytes.empty() ? nullptr : decode(bytes);
}
