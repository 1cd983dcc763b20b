/*
 * Lays frames out in rows in the order given, paints them onto one transparent image, and writes
 * it as a PNG next to a plist frame list. write packs its own copy of the frames, so the same
 * positions drive both the blits and the list.
 */
#include "QVAtlasWriter.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

void QVAtlasWriter::pack(std::vector<Frame>& frames, int maxWidth, int padding, int* atlasWidth, int* atlasHeight) {
    int x = padding;
    int y = padding;
    int rowHeight = 0;
    int width = 0;
    for (Frame& frame : frames) {
        // The x > padding check keeps the first frame of a row in place however wide it is.
        // Example with maxWidth 100, padding 2 and frames 40 wide: the first two land at x 2 and
        // 44. The third would need 86 + 40 + 2 > 100, so it starts a new row.
        if (x > padding && x + frame.image.width + padding > maxWidth) {
            x = padding;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        frame.x = x;
        frame.y = y;
        x += frame.image.width + padding;
        rowHeight = std::max(rowHeight, frame.image.height);
        // x already includes the padding after the frame, so the widest row's right padding is
        // counted. With no frames, both sizes are still clamped to at least 1.
        width = std::max(width, x);
    }
    *atlasWidth = std::max(width, 1);
    *atlasHeight = std::max(y + rowHeight + padding, 1);
}

std::string QVAtlasWriter::frameList(const std::vector<Frame>& frames, const std::string& imageFileName) {
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n  <dict>\n"
          << "    <key>frames</key>\n    <dict>\n";
    for (const Frame& frame : frames) {
        const int w = frame.image.width;
        const int h = frame.image.height;
        // Each frame is listed untrimmed, with a zero offset and a source size equal to its own
        // size.
        plist << "      <key>" << frame.name << "</key>\n      <dict>\n"
              << "        <key>frame</key><string>{{" << frame.x << "," << frame.y << "},{" << w << "," << h
              << "}}</string>\n"
              << "        <key>offset</key><string>{0,0}</string>\n"
              << "        <key>sourceSize</key><string>{" << w << "," << h << "}</string>\n      </dict>\n";
    }
    plist << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
          << "      <key>textureFileName</key><string>" << imageFileName << "</string>\n"
          << "    </dict>\n  </dict>\n</plist>\n";
    return plist.str();
}

void QVAtlasWriter::write(const std::filesystem::path& imagePath, const std::filesystem::path& framesPath,
                          std::vector<Frame> frames, int maxWidth, int padding) {
    int width = 0;
    int height = 0;
    pack(frames, maxWidth, padding, &width, &height);
    QVMediaImage atlas = QVMediaImage::solid(width, height, {0, 0, 0, 0});
    for (const Frame& frame : frames) atlas.blit(frame.image, frame.x, frame.y);
    atlas.writePng(imagePath);
    std::filesystem::create_directories(framesPath.parent_path());
    std::ofstream out(framesPath);
    out << frameList(frames, imagePath.filename().string());
    if (!out) throw std::runtime_error("cannot write " + framesPath.string());
}
