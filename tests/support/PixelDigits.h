#pragma once

#include <array>
#include <string>

#include "support/PlayerRun.h"

// Where to look for a line of digits the tools' pixel font drew, in screenshot pixels.
struct PixelTextArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::array<int, 3> ink{255, 255, 255};
    int tolerance = 60;
};

// The one line of digits shown in the area, read glyph by glyph against the
// pixel font at whatever size it is drawn; "" when no ink shows, "?" for a
// glyph that is no digit.
std::string readPixelDigits(const Screenshot& shot, const PixelTextArea& area);
