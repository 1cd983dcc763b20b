/*
 * Turns a feature set into a shader cache key and a define header by walking a single table of
 * pointers to members, so key words and define lines always come in the same order.
 */
#include "world3d/render/QVGenericFeatures.h"

namespace {

struct Feature {
    // A pointer to a bool member of QVGenericFeatures, read through this->*flag.
    bool QVGenericFeatures::*flag;
    const char* define;  // null: no define line
    const char* keyWord;
};
// Table order fixes the word order: texture plus fog gives the key "GenericTextureFog" and two
// define lines, texture first.
const Feature kFeatures[] = {
    {&QVGenericFeatures::texture, "#define QV_FEATURE_TEXTURE\n", "Texture"},
    {&QVGenericFeatures::shading, "#define QV_FEATURE_SHADING\n", "Shading"},
    {&QVGenericFeatures::shadows, "#define QV_FEATURE_SHADOWS\n", "Shadows"},
    {&QVGenericFeatures::opacity, "#define QV_FEATURE_OPACITY\n", "Opacity"},
    {&QVGenericFeatures::opacityMultiplied, "#define QV_FEATURE_OPACITY_MULTIPLIED\n", "OpacityMultiplied"},
    {&QVGenericFeatures::alphaTest, "#define QV_FEATURE_ALPHA_TEST\n", "AlphaTest"},
    {&QVGenericFeatures::skin, "#define QV_FEATURE_SKIN\n", "Skin"},
    {&QVGenericFeatures::fog, "#define QV_FEATURE_FOG\n", "Fog"},
    {&QVGenericFeatures::uv1Scale, "#define QV_FEATURE_UV1_SCALE\n", "UV1Scale"},
    {&QVGenericFeatures::scene, nullptr, "Scene"},
};

}  // namespace

std::string QVGenericFeatures::cacheKey() const {
    std::string key = "Generic";
    for (const Feature& feature : kFeatures)
        if (this->*feature.flag) key += feature.keyWord;
    return key;
}

std::string QVGenericFeatures::header(bool pcfShadows) const {
    // The PCF line, when present, comes before every feature define.
    std::string text = pcfShadows ? "#define QV_PCF_SHADOWS\n" : "";
    for (const Feature& feature : kFeatures)
        if (this->*feature.flag && feature.define) text += feature.define;
    return text;
}

std::string QVLightCounts::header() const {
    // All three lines are written even for zero counts: counts 1, 2, 0 give "…LIGHTS 1",
    // "…POINT_LIGHTS 2" and "…SPOT_LIGHTS 0".
    return "#define QV_DIRECTIONAL_LIGHTS " + std::to_string(directional) + "\n#define QV_POINT_LIGHTS " +
           std::to_string(point) + "\n#define QV_SPOT_LIGHTS " + std::to_string(spot) + "\n";
}
