/*
 * Checks the motor component on a test asset's physics body. The motor helper builds a model with
 * linear velocity (3, 0), linear multiplier (2, 2), angular multiplier 2 and a chosen event and
 * affected-asset text. Each test places that model on an asset through the shared asset-component
 * fixture, steps frames and reads the body's velocities. The tests cover repeated control presses,
 * contacts filtered by the affected obstacle, and a static body whose pool clearing must log the
 * component's deallocation.
 */
#include <gtest/gtest.h>

#include "AssetComponentTestSupport.h"
#include "components/QVComponentMotor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/movement/QVModelComponentMotor.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "support/LogCapture.h"

namespace {

class QVComponentMotorTest : public AssetComponentTest {
protected:
    // Every test uses these numbers, so the expected values follow from them: the first frame sets
    // x to 3, and each multiplying event doubles it, giving 3, then 6, then 12.
    static std::shared_ptr<QVModelComponentMotor> motor(const std::string& event, const std::string& affected = "") {
        auto model = QVModel::makeModel<QVModelComponentMotor>("Motor");
        model->attributeAs<QVAttributePoint>("Linear Velocity")->setValue({3.0f, 0.0f}, true);
        model->attributeAs<QVAttributePoint>("Linear Multiplier")->setValue({2.0f, 2.0f}, true);
        model->attributeAs<QVAttributeFloat>("Angular Multiplier")->setValue(2.0f, true);
        model->attributeAs<QVAttributeStringList>("Event")->setValue(event, true);
        model->attributeAs<QVAttributeStringList>("Affected asset")->setValue(affected, true);
        return model;
    }
};

}  // namespace

TEST_F(QVComponentMotorTest, EachControlPressMultipliesAndZeroCoordinatesStayWithThePhysics) {
    TestAsset* asset = assetWith({motor("kEventButton")});
    // The body starts at (0, 4) with angular velocity 2, so the first frame shows which values the
    // motor overwrites: x becomes 3, y keeps 4 and the angular velocity ends at 0.
    asset->body()->SetLinearVelocity({0.0f, 4.0f});
    asset->body()->SetAngularVelocity(2.0f);
    frames(asset);
    EXPECT_FLOAT_EQ(asset->body()->GetLinearVelocity().x, 3.0f);
    EXPECT_FLOAT_EQ(asset->body()->GetLinearVelocity().y, 4.0f);
    EXPECT_FLOAT_EQ(asset->body()->GetAngularVelocity(), 0.0f) << "a zero angular velocity holds the rotation";
    // Each press of any control doubles x again (3 × 2 = 6, then 12), while y stays 4 because the
    // motor's y is zero.
    for (float expected : {6.0f, 12.0f}) {
        press(control("Anything"));
        frames(asset);
        EXPECT_FLOAT_EQ(asset->body()->GetLinearVelocity().x, expected);
        EXPECT_FLOAT_EQ(asset->body()->GetLinearVelocity().y, 4.0f);
    }
}

TEST_F(QVComponentMotorTest, ContactsMultiplyOnlyWithUnitsOfTheAffectedObstacle) {
    auto rock = QVModel::makeModel<QVModelAssetObstacle>("Rock");
    auto stone = QVModel::makeModel<QVModelAssetObstacle>("Stone");
    struct Case {
        const char* name;
        std::shared_ptr<QVModelAsset> asset;
        int flags;
        float x;
    };
    // Only the first case multiplies 3 by 2, because the other asset must be a unit whose asset is
    // the listed obstacle. Another obstacle, a character flag or a plain non-obstacle asset each
    // leave x at its first-frame 3.
    const Case cases[] = {
        {"a unit of the obstacle", rock, QVPObject::kUnit, 6.0f},
        {"a unit of another obstacle", stone, QVPObject::kUnit, 3.0f},
        {"not a unit", rock, QVPObject::kCharacter, 3.0f},
        {"a unit without an obstacle asset", QVModel::makeModel<QVModelAsset>("Plain"), QVPObject::kUnit, 3.0f},
    };
    for (const Case& c : cases) {
        auto placed = QVModel::makeModel<QVModelObjectAssetUnit>("Unit");
        placed->setAsset(c.asset);
        TestAsset* other = TestAsset::create(placed);
        other->setTypeFlags(c.flags);
        // Each case makes a fresh motor asset that lists the rock's id as its affected asset, so
        // no case starts from the previous case's doubled velocity.
        TestAsset* asset = assetWith({motor("kEventCollision", std::to_string(rock->id()))});
        asset->beginContact(other, nullptr, false);
        frames(asset);
        EXPECT_FLOAT_EQ(asset->body()->GetLinearVelocity().x, c.x) << c.name;
        asset->leavePhysicsWorld();
    }
}

TEST_F(QVComponentMotorTest, AStaticBodyIsLeftAloneAndTheComponentLogsItsEnd) {
    LogCapture log;
    {
        TestAsset* asset = assetWith({motor("kEventButton")});
        // A static body must keep velocity 0 even though the motor would set x to 3.
        asset->body()->SetType(b2_staticBody);
        frames(asset);
        EXPECT_FLOAT_EQ(asset->body()->GetLinearVelocity().x, 0.0f);
        // The deallocate line is expected in the captured log once the current pool has been
        // cleared.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    EXPECT_TRUE(log.contains("[QVComponentMotor] deallocate"));
}
