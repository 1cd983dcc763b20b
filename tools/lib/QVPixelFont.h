#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

// A small built-in bitmap font of 5 by 7 pixels: digits, letters (lower case
// drawn as upper case) and some punctuation. It draws text into media images
// and becomes the ".fnt" font files of written games.
class QVPixelFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    // Columns from one glyph to the next, the gap included.
    static constexpr int kAdvance = 6;

    // The glyph's rows from the top, bit 4 the leftmost pixel; none for an unknown character.
    static const std::array<std::uint8_t, kGlyphHeight>* glyph(char character);

    // Writes the AngelCode text form of the font (every glyph at the scale)
    // and its page image beside it, named like the ".fnt" with ".png".
    static void writeFont(const std::filesystem::path& fntPath, int scale);
};
