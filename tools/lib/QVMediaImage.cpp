/*
 * Draws RGBA pictures in memory and saves them as PNG. Every drawing call ends in setPixel, which
 * ignores points outside the picture, so rectangles, copied pictures and text that spill over the
 * edge are cut off rather than failing. button builds on framed, which builds on solid, and text
 * is measured and drawn with the pixel font's glyph size and advance.
 */
#include "QVMediaImage.h"

#include <algorithm>
#include <stdexcept>

#include "QVPixelFont.h"
#include "engine/renderer/Image.h"

QVMediaImage QVMediaImage::solid(int width, int height, Colour colour) {
    QVMediaImage image;
    // Negative sizes become 0, giving an empty picture with no bytes.
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    // Every pixel's four bytes are set to the colour.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::copy(colour.begin(), colour.end(), &image.rgba[i]);
    return image;
}

QVMediaImage QVMediaImage::framed(int width, int height, Colour fill, Colour border, int borderWidth) {
    QVMediaImage image = solid(width, height, border);
    // The fill is inset by the border on every side: 32 by 32 with a border of 2 fills 28 by 28
    // from (2, 2); a border of half the width or more leaves nothing to fill.
    image.fillRect(borderWidth, borderWidth, width - 2 * borderWidth, height - 2 * borderWidth, fill);
    return image;
}

QVMediaImage QVMediaImage::button(int width, int height, Colour fill, const std::string& text) {
    const Colour ink{255, 255, 255, 255};
    QVMediaImage image = framed(width, height, fill, ink, 4);
    // Scale drops from 4 until the text fits inside 8 pixels of margin on each side; at scale 1 it
    // is drawn even if it still does not fit.
    int scale = 4;
    while (scale > 1 && textWidth(text, scale) > width - 16) --scale;
    // Centred with integer division, so an odd leftover puts the text one pixel up or left.
    image.drawText(text, (width - textWidth(text, scale)) / 2, (height - QVPixelFont::kGlyphHeight * scale) / 2,
                   scale, ink);
    return image;
}

QVMediaImage::Colour QVMediaImage::pixel(int x, int y) const {
    // Points outside read as transparent black.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

void QVMediaImage::setPixel(int x, int y, Colour colour) {
    // Points outside are dropped, which is what clips every drawing call.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    std::copy(colour.begin(), colour.end(), &rgba[at]);
}

void QVMediaImage::fillRect(int x, int y, int w, int h, Colour colour) {
    // The loops are bounded to the picture, so a width or height of 0 or less draws nothing.
    for (int row = std::max(y, 0); row < std::min(y + h, height); ++row)
        for (int column = std::max(x, 0); column < std::min(x + w, width); ++column) setPixel(column, row, colour);
}

void QVMediaImage::blit(const QVMediaImage& source, int x, int y) {
    for (int row = 0; row < source.height; ++row)
        for (int column = 0; column < source.width; ++column) setPixel(x + column, y + row, source.pixel(column, row));
}

int QVMediaImage::textWidth(const std::string& text, int scale) {
    if (text.empty()) return 0;
    // n characters span n advances less the one empty font column after the last, then scaled.
    return (static_cast<int>(text.size()) * QVPixelFont::kAdvance - 1) * scale;
}

void QVMediaImage::drawText(const std::string& text, int x, int y, int scale, Colour colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character with no glyph is skipped but still takes its advance, since its position
        // comes from its index.
        const auto* rows = QVPixelFont::glyph(text[i]);
        if (!rows) continue;
        const int left = x + static_cast<int>(i) * QVPixelFont::kAdvance * scale;
        for (int row = 0; row < QVPixelFont::kGlyphHeight; ++row)
            for (int column = 0; column < QVPixelFont::kGlyphWidth; ++column)
                if ((*rows)[static_cast<std::size_t>(row)] & (0x10 >> column))
                    fillRect(left + column * scale, y + row * scale, scale, scale, colour);
    }
}

void QVMediaImage::writePng(const std::filesystem::path& path) const {
    // A bare file name has no parent, so the current folder is created instead, which does
    // nothing.
    std::filesystem::create_directories(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
    engine::Image image;
    // An empty picture throws instead of writing a file; 8 is the bits per colour channel.
    if (empty() || !image.initWithRawData(rgba.data(), rgba.size(), width, height, 8) ||
        !image.saveToFile(path.string()))
        throw std::runtime_error("cannot write " + path.string());
}
