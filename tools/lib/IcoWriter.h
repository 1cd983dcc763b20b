#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes Windows icon files (the player's window icon, "icon.ico") from RGBA
// pixels, each image stored as PNG or as a 32- or 24-bit bitmap with its
// transparency mask.
class IcoWriter {
public:
    // Bitmap32MaskOnly: 32-bit colour with every alpha byte 0, the
    // transparency in the mask alone, as older icon editors wrote it.
    enum class Encoding { Png, Bitmap32, Bitmap24, Bitmap32MaskOnly };

    struct Image {
        int width = 0;  // 1 to 256
        int height = 0;
        std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
        Encoding encoding = Encoding::Png;
    };

    static std::vector<uint8_t> encode(const std::vector<Image>& images);
    static bool write(const std::string& path, const std::vector<Image>& images);

    // A width by height image of one colour.
    static Image solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a, Encoding encoding);
};
