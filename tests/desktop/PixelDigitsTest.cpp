/*
 * Checks readPixelDigits against digits drawn into a PNG. Each case writes its own picture into a
 * temporary folder, reads the whole 200 x 80 picture back, and compares the text. An empty drawing
 * reads as "", and a letter reads as "?".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QVMediaImage.h"
#include "support/PixelDigits.h"
#include "support/TempDirectory.h"

namespace {

struct DigitsCase {
    std::string text;
    int scale;
};

// The text drawn at the scale on a dark picture, read back from its PNG.
std::string drawnAndRead(const DigitsCase& c) {
    // The folder lives only for this call, so the PNG is read back before it goes out of scope.
    TempDirectory folder;
    QVMediaImage picture = QVMediaImage::solid(200, 80, {30, 40, 60, 255});
    picture.drawText(c.text, 20, 10, c.scale, {255, 255, 255, 255});
    const std::filesystem::path path = std::filesystem::path(folder.path()) / "digits.png";
    picture.writePng(path);
    // The region covers the whole picture, so the text's position at (20, 10) needs no matching
    // offset.
    return readPixelDigits(Screenshot(path), {0, 0, 200, 80});
}

}  // namespace

TEST(PixelDigits, ReadsDigitsAtAnySizeIncludingALeadingOne) {
    const DigitsCase cases[] = {{"0", 2}, {"5", 3}, {"17", 4}, {"1205", 3}, {"98", 5}};
    for (const DigitsCase& c : cases) EXPECT_EQ(drawnAndRead(c), c.text) << "at scale " << c.scale;
}

TEST(PixelDigits, NoInkReadsNothingAndALetterIsNoDigit) {
    EXPECT_EQ(drawnAndRead({"", 3}), "");
    EXPECT_EQ(drawnAndRead({"A", 3}), "?");
}
