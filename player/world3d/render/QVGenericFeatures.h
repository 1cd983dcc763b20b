#pragma once

#include <string>

// What one generic program draws; each set flag becomes a define line of the
// program's header and a word of its cache key, in member order.
struct QVGenericFeatures {
    bool texture = false;
    bool shading = false;
    bool shadows = false;
    bool opacity = false;
    bool opacityMultiplied = false;
    bool alphaTest = false;
    bool skin = false;
    bool fog = false;
    bool uv1Scale = false;
    // Receives the scene uniforms; has no define line.
    bool scene = false;

    bool operator==(const QVGenericFeatures&) const = default;

    // "Generic" and the key words of the set flags.
    std::string cacheKey() const;
    // The define lines of the set flags, after the PCF line when the GPU filters shadows.
    std::string header(bool pcfShadows) const;
};

// How many lights of each kind light a draw, in the order the light arrays
// hold them: directional, point, spot. A lit program is compiled once per
// count set, so that a draw runs code for exactly its lights.
struct QVLightCounts {
    int directional = 0;
    int point = 0;
    int spot = 0;

    bool operator==(const QVLightCounts&) const = default;

    // The define lines of the counts ("#define QV_DIRECTIONAL_LIGHTS 1" ...).
    std::string header() const;
};
