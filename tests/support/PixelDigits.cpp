#include "support/PixelDigits.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "QVPixelFont.h"

namespace {

using Rows = std::array<std::uint8_t, QVPixelFont::kGlyphHeight>;

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return right < left; }
    // Every digit inks its top and bottom rows, so the ink is one glyph high.
    float fontPixel() const { return (bottom - top + 1) / static_cast<float>(QVPixelFont::kGlyphHeight); }
};

bool isInk(const Screenshot& shot, int x, int y, const PixelTextArea& area) {
    return shot.regionIs(x, y, 1, 1, area.ink, area.tolerance);
}

Box inkBox(const Screenshot& shot, const PixelTextArea& area) {
    Box box;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (isInk(shot, x, y, area)) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The glyph whose top-left font pixel is the column and row, sampled at each font pixel's centre.
Rows sampleGlyph(const Screenshot& shot, const PixelTextArea& area, const Box& box, int column) {
    Rows rows{};
    for (int row = 0; row < QVPixelFont::kGlyphHeight; ++row)
        for (int dx = 0; dx < QVPixelFont::kGlyphWidth; ++dx) {
            const int c = column + dx;
            const int x = box.left + static_cast<int>(std::lround((c + 0.5f) * box.fontPixel() - 0.5f));
            const int y = box.top + static_cast<int>(std::lround((row + 0.5f) * box.fontPixel() - 0.5f));
            if (c >= 0 && x <= box.right && isInk(shot, x, y, area)) rows[row] |= static_cast<std::uint8_t>(0x10 >> dx);
        }
    return rows;
}

char digitOf(const Rows& rows) {
    for (char digit = '0'; digit <= '9'; ++digit)
        if (*QVPixelFont::glyph(digit) == rows) return digit;
    return '?';
}

// Reads the glyphs with the first glyph's left edge that many font pixels left of the ink.
std::string readWithShift(const Screenshot& shot, const PixelTextArea& area, const Box& box, int shift) {
    const float inkColumns = (box.right - box.left + 1) / box.fontPixel();
    const int glyphs = static_cast<int>(std::ceil((inkColumns + shift) / QVPixelFont::kAdvance));
    std::string text;
    for (int i = 0; i < glyphs; ++i) text += digitOf(sampleGlyph(shot, area, box, i * QVPixelFont::kAdvance - shift));
    return text;
}

}  // namespace

std::string readPixelDigits(const Screenshot& shot, const PixelTextArea& area) {
    const Box box = inkBox(shot, area);
    if (box.empty()) return {};
    // A leading "1" leaves its glyph's first column blank.
    std::string best;
    for (int shift = 0; shift < QVPixelFont::kGlyphWidth; ++shift) {
        std::string text = readWithShift(shot, area, box, shift);
        if (text.find('?') == std::string::npos) return text;
        if (best.empty()) best = text;
    }
    return best;
}
