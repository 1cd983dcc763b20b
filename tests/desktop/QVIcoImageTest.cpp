/*
 * Tests the ICO decoder on icons built in memory by IcoWriter. Decoded surfaces are owned by a
 * unique_ptr that frees them with SDL_FreeSurface, and pixel() reads their bytes in memory order,
 * which the tests expect to be R, G, B, A. The cases cover each encoding and its orientation,
 * picking the largest image, alpha versus mask transparency, truncation at every length, and input
 * that is no icon.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <memory>

#include "IcoWriter.h"
#include "desktop/QVIcoImage.h"
#include "support/TempDirectory.h"

namespace {
using Encoding = IcoWriter::Encoding;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Null results stay null, so a test can use ASSERT_TRUE or EXPECT_FALSE on the SurfacePtr.
SurfacePtr decode(const std::vector<uint8_t>& bytes) { return SurfacePtr(QVIcoImage::decode(bytes), &SDL_FreeSurface); }

std::array<uint8_t, 4> pixel(const SDL_Surface* surface, int x, int y) {
    // Assumes 4 bytes per pixel and uses the pitch for row stride. For example, pixel (4, 2)
    // starts at 2 * pitch + 16.
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// 5 by 3: red top-left, blue bottom-right, a transparent pixel beside the red
// one, green elsewhere.
IcoWriter::Image markedImage(Encoding encoding) {
    IcoWriter::Image image = IcoWriter::solid(5, 3, 0, 255, 0, 255, encoding);
    auto set = [&](int x, int y, std::array<uint8_t, 4> rgba) {
        // The image's rgba is row-major, 5 pixels wide. Pixel (4, 2) starts at byte (2 * 5 + 4) *
        // 4 = 56.
        std::copy(rgba.begin(), rgba.end(), image.rgba.begin() + (y * 5 + x) * 4);
    };
    set(0, 0, {255, 0, 0, 255});
    set(4, 2, {0, 0, 255, 255});
    set(1, 0, {0, 0, 0, 0});
    return image;
}
}  // namespace

TEST(QVIcoImage, DecodesEveryImageEncodingTheRightWayUp) {
    for (Encoding encoding : {Encoding::Png, Encoding::Bitmap32, Encoding::Bitmap24, Encoding::Bitmap32MaskOnly}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        SurfacePtr surface = decode(IcoWriter::encode({markedImage(encoding)}));
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->w, 5);
        EXPECT_EQ(surface->h, 3);
        // Checking opposite corners catches an image decoded upside down or mirrored.
        EXPECT_EQ(pixel(surface.get(), 0, 0), (std::array<uint8_t, 4>{255, 0, 0, 255}));
        EXPECT_EQ(pixel(surface.get(), 4, 2), (std::array<uint8_t, 4>{0, 0, 255, 255}));
        EXPECT_EQ(pixel(surface.get(), 2, 1), (std::array<uint8_t, 4>{0, 255, 0, 255}));
        EXPECT_EQ(pixel(surface.get(), 1, 0)[3], 0);
    }
}

// The images are listed out of size order, so the result must come from their size, not their
// position. The 48-wide image's colour confirms which one was chosen.
TEST(QVIcoImage, PicksTheLargestImage) {
    SurfacePtr surface = decode(IcoWriter::encode({
        IcoWriter::solid(16, 16, 1, 2, 3, 255, Encoding::Bitmap32),
        IcoWriter::solid(48, 48, 4, 5, 6, 255, Encoding::Png),
        IcoWriter::solid(32, 32, 7, 8, 9, 255, Encoding::Bitmap24),
    }));
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->w, 48);
    EXPECT_EQ(pixel(surface.get(), 10, 10), (std::array<uint8_t, 4>{4, 5, 6, 255}));
}

TEST(QVIcoImage, ThirtyTwoBitImagesTakeTransparencyFromTheirAlphaUnlessItIsAllZero) {
    struct Case {
        Encoding encoding;
        // 200 marks 255 and 100 marks 0.
        uint8_t storedAlpha;  // of one pixel; the mask marks it below 128
        uint8_t decodedAlpha;
    };
    const Case cases[] = {
        {Encoding::Bitmap32, 100, 100},
        {Encoding::Bitmap32, 0, 0},
        {Encoding::Bitmap32MaskOnly, 100, 0},
        {Encoding::Bitmap32MaskOnly, 200, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.encoding) << " alpha " << int(c.storedAlpha));
        IcoWriter::Image image = IcoWriter::solid(4, 4, 10, 20, 30, 255, c.encoding);
        // Byte (2 * 4 + 1) * 4 + 3 = 39 is the alpha of pixel (1, 2). The other pixels keep 255,
        // so alpha 0 here does not make the whole image zero.
        image.rgba[(2 * 4 + 1) * 4 + 3] = c.storedAlpha;
        SurfacePtr surface = decode(IcoWriter::encode({image}));
        ASSERT_TRUE(surface);
        EXPECT_EQ(pixel(surface.get(), 1, 2)[3], c.decodedAlpha);
        EXPECT_EQ(pixel(surface.get(), 0, 0), (std::array<uint8_t, 4>{10, 20, 30, 255}));
        EXPECT_EQ(pixel(surface.get(), 3, 3), (std::array<uint8_t, 4>{10, 20, 30, 255}));
    }
}

TEST(QVIcoImage, AnIconCutShortAnywhereGivesNothingOrAWholeImage) {
    const std::vector<uint8_t> whole = IcoWriter::encode({
        IcoWriter::solid(8, 8, 9, 9, 9, 255, Encoding::Bitmap24),
        IcoWriter::solid(16, 16, 1, 1, 1, 255, Encoding::Png),
    });
    ASSERT_FALSE(whole.empty());
    // Where each image's bytes end, from the directory: 6 bytes, then 16 per
    // image with its size at 8 and its offset at 12.
    auto read32 = [](const uint8_t* p) {
        // Reads the directory fields as little-endian 32-bit values.
        return size_t(p[0]) | size_t(p[1]) << 8 | size_t(p[2]) << 16 | size_t(p[3]) << 24;
    };
    auto imageEnd = [&](size_t i) {
        const uint8_t* entry = &whole[6 + 16 * i];
        return read32(entry + 12) + read32(entry + 8);
    };
    const size_t smallEnd = imageEnd(0), largeEnd = imageEnd(1);
    ASSERT_EQ(largeEnd, whole.size());
    // Every prefix length is tried, from 0 up to the full size, inclusive.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        SurfacePtr surface = decode(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        // The larger image wins once it is whole; before that the smaller one
        // does once it is whole; before that there is nothing.
        const int expectedSide = cut >= largeEnd ? 16 : cut >= smallEnd ? 8 : 0;
        if (expectedSide == 0) {
            EXPECT_FALSE(surface);
            continue;
        }
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->w, expectedSide);
        EXPECT_EQ(surface->h, expectedSide);
        // Each image is a different grey, so its far corner shows which image was decoded.
        const uint8_t grey = expectedSide == 16 ? 1 : 9;
        EXPECT_EQ(pixel(surface.get(), expectedSide - 1, expectedSide - 1),
                  (std::array<uint8_t, 4>{grey, grey, grey, 255}));
    }
}

TEST(QVIcoImage, FilesThatAreNoIconsGiveNothing) {
    TempDirectory dir;
    EXPECT_EQ(QVIcoImage::load(dir.file("missing.ico")), nullptr);
    EXPECT_FALSE(decode({}));
    // A few bytes with no icon directory give nothing.
    EXPECT_FALSE(decode({'B', 'M', 0, 0, 0, 0}));
    // A directory whose entry points far past the end of the file.
    std::vector<uint8_t> lying = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0xFF, 0xFF, 0, 0, 22, 0, 0, 0};
    EXPECT_FALSE(decode(lying));
}
