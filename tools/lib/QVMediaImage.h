#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// An RGBA picture for a game's media, drawn in code: solid or framed
// rectangles, text in the pixel font, and other pictures copied in.
struct QVMediaImage {
    using Colour = std::array<std::uint8_t, 4>;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    static QVMediaImage solid(int width, int height, Colour colour);
    // A fill inside a border of the given thickness.
    static QVMediaImage framed(int width, int height, Colour fill, Colour border, int borderWidth);
    // A framed button face with its text centred in the pixel font.
    static QVMediaImage button(int width, int height, Colour fill, const std::string& text);

    bool empty() const { return width <= 0 || height <= 0; }
    Colour pixel(int x, int y) const;
    void setPixel(int x, int y, Colour colour);
    void fillRect(int x, int y, int w, int h, Colour colour);
    // Copies the other picture with its top-left corner at (x, y); what falls outside is cut off.
    void blit(const QVMediaImage& source, int x, int y);
    // Text in the pixel font, each font pixel drawn as scale by scale pixels.
    void drawText(const std::string& text, int x, int y, int scale, Colour colour);
    static int textWidth(const std::string& text, int scale);

    // Throws std::runtime_error when the file cannot be written.
    void writePng(const std::filesystem::path& path) const;
};
