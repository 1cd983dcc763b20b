/*
 * Tests the post-effects pass and its Gaussian blur effect. The pass keeps one effect of each
 * kind: `configure` puts the kinds a model lists first and active, in the order they first appear,
 * and leaves the rest after them inactive. The weight table is a Gaussian whose sigma is a third
 * of the half-width, with the centre weight making the two-sided total 1. Blur sizes are capped at
 * 65.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/components/effects/QVModelComponentGaussianBlurEffect.h"
#include "model/components/effects/QVModelComponentPostEffects.h"
#include "model/components/effects/QVModelComponentSimpleEffects.h"
#include "model/attributes/QVAttributeUInt.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/render/effects/QVFboPostEffectsPass.h"
#include "world3d/render/effects/QVGaussianBlurFboEffect.h"
#include "world3d/render/effects/QVSimpleFboEffects.h"

namespace {

using Kinds = std::vector<std::pair<QVTypeId, bool>>;

// Type and active flag of each effect, in the pass's order.
Kinds kindsOf(const QVFboPostEffectsPass& pass) {
    Kinds kinds;
    for (const auto& effect : pass.effects()) kinds.emplace_back(effect->typeId(), effect->active);
    return kinds;
}

// Builds a post-effects model whose children follow the list: `true` adds a blur, `false` a simple
// effect.
std::shared_ptr<QVModelComponentPostEffects> postEffects(std::initializer_list<bool> blurChildren) {
    auto model = QVModel::makeModel<QVModelComponentPostEffects>("Effects");
    for (bool blur : blurChildren) {
        if (blur) model->appendChild(QVModel::makeModel<QVModelComponentGaussianBlurEffect>("Blur"));
        else model->appendChild(QVModel::makeModel<QVModelComponentSimpleEffects>("Simple"));
    }
    return model;
}

const QVTypeId kSimple = QVSimpleFboEffects::staticTypeId();
const QVTypeId kBlur = QVGaussianBlurFboEffect::staticTypeId();

// The effects compile their programs, so a GL context must exist.
class PostEffects : public WorldTest {};

}  // namespace

TEST_F(PostEffects, ConfiguringOrdersActiveEffectsFirst) {
    QVFboPostEffectsPass pass(nullptr);
    pass.configure(postEffects({true}));
    // Listing a simple effect twice still yields one simple entry, and `deactivateAll` keeps the
    // order but clears every flag.
    EXPECT_EQ(kindsOf(pass), (Kinds{{kBlur, true}, {kSimple, false}}));
    pass.configure(postEffects({false, false}));
    EXPECT_EQ(kindsOf(pass), (Kinds{{kSimple, true}, {kBlur, false}}));
    pass.deactivateAll();
    EXPECT_EQ(kindsOf(pass), (Kinds{{kSimple, false}, {kBlur, false}}));
    pass.configure(postEffects({true, false}));
    EXPECT_EQ(kindsOf(pass), (Kinds{{kBlur, true}, {kSimple, true}}));
    EXPECT_NE(pass.getTypeId(), kSimple);
}

TEST(QVGaussianBlurFboEffect, WeightsFollowAGaussianOfAThirdOfTheHalfWidth) {
    const std::vector<float> w = QVGaussianBlurFboEffect::weights(5);
    ASSERT_EQ(w.size(), 5u);
    for (int i = 1; i < 5; ++i) {
        const float x = static_cast<float>(i) / 4.0f;
        // With x = i/4 running from 0 to 1 and sigma 1/3, 1/(2σ²) is 4.5. The value is also
        // divided by √(2π)·σ·5 for n = 5.
        EXPECT_NEAR(w[i], std::exp(x * x * -4.4999995f) / (std::sqrt(6.2831855f) * 0.33333334f * 5.0f), 1e-6f);
    }
    // The centre weight is whatever makes it plus twice the side weights sum to 1.
    EXPECT_NEAR(w[0], 1.0f - 2.0f * (w[1] + w[2] + w[3] + w[4]), 1e-6f);
    EXPECT_EQ(QVGaussianBlurFboEffect::weights(1), std::vector<float>{1.0f});
    EXPECT_TRUE(QVGaussianBlurFboEffect::weights(0).empty());
    // Sizes past 65 give 65 weights, an empty table for 0 and {1} for 1.
    EXPECT_EQ(QVGaussianBlurFboEffect::weights(1000).size(), 65u);
}

TEST_F(PostEffects, BlurSizesAbove65AreClamped) {
    auto blur = QVModel::makeModel<QVModelComponentGaussianBlurEffect>("Blur");
    blur->attributeAs<QVAttributeUInt>("Blur Size")->setValue(100, true);
    QVGaussianBlurFboEffect effect;
    effect.configure(*blur);
    // A size of 100 set on the model becomes 65 on the effect, and the effect is active after
    // `configure`.
    EXPECT_EQ(effect.blurSize, 65u);
    EXPECT_TRUE(effect.active);
}
