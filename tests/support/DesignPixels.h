#pragma once

#include <pugixml.hpp>

#include <array>
#include <cmath>
#include <string>

#include "QVMediaImage.h"
#include "support/PlayerRun.h"

// The sample's 1136 x 640 design area in a screenshot of a 1280 x 720 window, y up.
struct DesignPixels {
    const Screenshot& shot;
    float scale() const { return shot.width() / 1136.0f; }
    int x(float designX) const { return static_cast<int>(std::lround(designX * scale())); }
    int y(float designY) const {
        return static_cast<int>(std::lround(shot.height() / 2.0f - (designY - 320.0f) * scale()));
    }
    // A 5 x 5 pixel square of the colour around the design point.
    bool shows(float designX, float designY, std::array<int, 3> colour, int tolerance = 12) const {
        return shot.regionIs(x(designX) - 2, y(designY) - 2, 5, 5, colour, tolerance);
    }
};

// A picture colour of the tools without its alpha, as the screenshots' checks take it.
inline std::array<int, 3> rgbOf(const QVMediaImage::Colour& colour) { return {colour[0], colour[1], colour[2]}; }

// The value a player's saved store keeps under the key, "" when none.
inline std::string storedValue(const std::string& store, const std::string& key) {
    pugi::xml_document document;
    document.load_string(store.c_str());
    for (pugi::xml_node entry : document.child("userDefault").children("entry"))
        if (key == entry.attribute("key").value()) return entry.attribute("value").value();
    return {};
}
