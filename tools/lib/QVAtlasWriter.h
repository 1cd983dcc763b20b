#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "QVMediaImage.h"

// Packs pictures into one atlas image and writes it with the frame list the
// engine's sprite-frame cache reads (".plist", engine/2d/README.md), each
// frame under its own name.
class QVAtlasWriter {
public:
    struct Frame {
        std::string name;
        QVMediaImage image;
        // Where packing put it, top-left corner in atlas pixels.
        int x = 0;
        int y = 0;
    };

    // Rows of frames from the top left, padding pixels around each, no row
    // wider than maxWidth (a frame wider than that gets a row of its own).
    static void pack(std::vector<Frame>& frames, int maxWidth, int padding, int* atlasWidth, int* atlasHeight);

    // Writes imagePath (PNG) and framesPath (the frame list naming the image by its file name).
    static void write(const std::filesystem::path& imagePath, const std::filesystem::path& framesPath,
                      std::vector<Frame> frames, int maxWidth, int padding);

    static std::string frameList(const std::vector<Frame>& frames, const std::string& imageFileName);
};
