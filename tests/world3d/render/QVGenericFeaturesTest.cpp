/*
 * Pins the cache key and the preprocessor header that a set of generic shader feature flags
 * produces.
 */
#include <gtest/gtest.h>

#include "world3d/render/QVGenericFeatures.h"

namespace {

struct FeatureCase {
    QVGenericFeatures features;
    bool pcf;
    const char* key;
    const char* header;
};

// Builds a feature set with only the given member flags set to true.
QVGenericFeatures with(std::initializer_list<bool QVGenericFeatures::*> flags) {
    QVGenericFeatures features;
    for (auto flag : flags) features.*flag = true;
    return features;
}

using F = QVGenericFeatures;
// The last case lists its flags in reverse, yet key and header come out in the fixed flag order.
// The scene flag adds to the key but has no define, and pcf puts its line first.
const FeatureCase kFeatureCases[] = {
    {{}, false, "Generic", ""},
    {{}, true, "Generic", "#define QV_PCF_SHADOWS\n"},
    {with({&F::scene}), false, "GenericScene", ""},
    {with({&F::texture, &F::shading, &F::scene}), true, "GenericTextureShadingScene",
     "#define QV_PCF_SHADOWS\n#define QV_FEATURE_TEXTURE\n#define QV_FEATURE_SHADING\n"},
    {with({&F::uv1Scale, &F::fog, &F::skin, &F::alphaTest, &F::opacityMultiplied, &F::opacity, &F::shadows,
           &F::shading, &F::texture}),
     false, "GenericTextureShadingShadowsOpacityOpacityMultipliedAlphaTestSkinFogUV1Scale",
     "#define QV_FEATURE_TEXTURE\n#define QV_FEATURE_SHADING\n#define QV_FEATURE_SHADOWS\n#define QV_FEATURE_OPACITY\n"
     "#define QV_FEATURE_OPACITY_MULTIPLIED\n#define QV_FEATURE_ALPHA_TEST\n#define QV_FEATURE_SKIN\n"
     "#define QV_FEATURE_FOG\n#define QV_FEATURE_UV1_SCALE\n"},
};

}  // namespace

TEST(QVGenericFeatures, KeysAndHeadersFollowTheFlagOrderWithThePcfLineFirst) {
    for (const FeatureCase& c : kFeatureCases) {
        EXPECT_EQ(c.features.cacheKey(), c.key);
        EXPECT_EQ(c.features.header(c.pcf), c.header) << c.key;
    }
}

TEST(QVGenericFeatures, TheSceneFlagChangesTheKeyButNotTheHeader) {
    const QVGenericFeatures plain = with({&F::shading});
    const QVGenericFeatures scene = with({&F::shading, &F::scene});
    // Different keys keep the two programs apart in the cache, while their shader header is the
    // same.
    EXPECT_NE(plain.cacheKey(), scene.cacheKey());
    EXPECT_EQ(plain.header(true), scene.header(true));
}
