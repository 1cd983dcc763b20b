/*
 * Tests the rotation mapper, which turns its asset's body angle into a frame of an animation while
 * keeping the node itself unrotated. The static frameForAngle is checked directly over a table of
 * angles with 36 frames. The other tests place a mapper, whose helper sets an animation built by
 * the fixture, on an asset and step it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AssetComponentTestSupport.h"
#include "components/QVComponentRotationMapper.h"
#include "model/components/movement/QVModelComponentRotationMapper.h"
#include "model/references/QVAttributeAnimation.h"
#include "objects/QVPAnimationObject.h"

namespace {

class QVComponentRotationMapperTest : public AssetComponentTest {
protected:
    static std::shared_ptr<QVModelComponentRotationMapper> mapper() {
        auto model = QVModel::makeModel<QVModelComponentRotationMapper>("Mapper");
        model->attributeAs<QVAttributeAnimation>("Animation")->setModel(animationWithImage(1.2f));
        return model;
    }
};

}  // namespace

TEST_F(QVComponentRotationMapperTest, AnglesPickFramesAndCountBackWhenNegative) {
    struct Case {
        double degrees;
        unsigned frame;
    };
    // With 36 frames each frame spans 10 degrees and angles wrap every 360: 90 gives 9 and 370
    // gives 1. Negative angles count back, so -90 gives 27 and -20 gives 34, while NaN and
    // infinity give frame 0.
    const Case cases[] = {
        {0.0, 0},     {90.0, 9},   {-90.0, 27}, {370.0, 1},   {720.0, 0}, {-360.0, 36},
        {359.9, 35},  {-20.0, 34}, {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(QVComponentRotationMapper::frameForAngle(c.degrees, 36), c.frame) << c.degrees;
    // A finite but huge angle must still give a frame below the count.
    EXPECT_LT(QVComponentRotationMapper::frameForAngle(1e300, 36), 36u) << "huge angles stay in range";
    // A frame count of 0 gives frame 0.
    EXPECT_EQ(QVComponentRotationMapper::frameForAngle(90.0, 0), 0u);
}

TEST_F(QVComponentRotationMapperTest, SwitchesOnAtTheFirstUpdateWithTimeAndKeepsTheNodeUpright) {
    TestAsset* asset = assetWith({mapper()});
    auto* component = componentOf<QVComponentRotationMapper>(asset);
    // An update with zero time does not switch the mapper on; the first update with time does.
    asset->update(0.0f);
    EXPECT_FALSE(component->isEnabled());
    // Turning the body to 1 radian makes the node's rotation differ from 0 until afterUpdate sets
    // it upright again.
    asset->body()->SetTransform(asset->body()->GetPosition(), 1.0f);
    asset->update(kFrame);
    EXPECT_TRUE(component->isEnabled());
    EXPECT_EQ(asset->stateAnimations().count(3), 1u);
    EXPECT_NE(asset->getRotation(), 0.0f);
    asset->afterUpdate();
    EXPECT_FLOAT_EQ(asset->getRotation(), 0.0f);
    // Switching the mapper on again adds no second state-animation entry, while dying removes the
    // entry and hides the animation.
    component->setEnabled(true);
    EXPECT_EQ(asset->stateAnimations().count(3), 1u) << "one entry however often it is switched on";
    asset->setState(QVPObject::kDying);
    EXPECT_FALSE(component->isEnabled());
    EXPECT_EQ(asset->stateAnimations().count(3), 0u);
    EXPECT_FALSE(component->animation()->isVisible());
}

TEST_F(QVComponentRotationMapperTest, OnACharacterPartItSwitchesItselfOff) {
    TestAsset* asset = assetWith({mapper()});
    // On a character part, the first timed update leaves the mapper off and registers no state
    // animation.
    asset->setCharacterPart(true);
    asset->update(kFrame);
    EXPECT_FALSE(componentOf<QVComponentRotationMapper>(asset)->isEnabled());
    EXPECT_EQ(asset->stateAnimations().count(3), 0u);
}
