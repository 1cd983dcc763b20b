/*
 * Tests the placed asset object and its character and powerup subclasses. Each reads its settings
 * through the asset it references: the collision shape, sounds, animations, camera shake, rewards
 * and powerup type. The test checks that every such getter is empty or zero when there is no
 * asset, or when the asset is of the wrong kind. It also checks that setting the same asset twice
 * sends one event, that the connection record binds only assets, and how float reward amounts
 * become integer counts. The fixture empties the key table after each test, and attributeOf adds
 * attributes to an asset class that does not declare them.
 */
#include <gtest/gtest.h>

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/ObjectTestSupport.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/references/QVAttributeAsset.h"
#include "model/references/QVAttributeSound.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "support/ControllerTest.h"

namespace {

class ModelObjectAsset : public ControllerTest {
protected:
    void TearDown() override {
        ControllerTest::TearDown();
        installKeyTable({});
    }

    template <class T>
    static std::shared_ptr<T> make() {
        // The created model is cast to the concrete class the test asked for.
        return std::static_pointer_cast<T>(T::create());
    }
    // A named attribute of an asset, made when its class does not declare it.
    template <class A>
    static A* attributeOf(QVModel& model, const char* name) {
        // The new attribute is then found by name through the model, so the constructor with a
        // model argument has to attach the attribute to that model.
        if (!model.hasAttribute(name)) new A(name, &model);
        return model.attributeAs<A>(name);
    }
};

}  // namespace

TEST_F(ModelObjectAsset, WithoutAnAssetEverythingIsEmpty) {
    auto placed = make<QVModelObjectAsset>();
    EXPECT_FALSE(placed->getAsset());
    EXPECT_FALSE(placed->getImage());
    EXPECT_FALSE(placed->getCollisionShape());
    EXPECT_FALSE(placed->getIdleSound());
    EXPECT_FALSE(placed->hasValidCollisionShape());
}

TEST_F(ModelObjectAsset, SettingTheSameAssetAgainSendsNothing) {
    auto placed = make<QVModelObjectAsset>();
    auto asset = make<QVModelAsset>();
    RecordingConsumer consumer;
    placed->addConsumer(&consumer);
    placed->setAsset(asset);
    placed->setAsset(asset);
    // The second setAsset with the same asset sends no event, and the asset's referrer list holds
    // the asset attribute once.
    EXPECT_EQ(consumer.events, std::vector<std::string>{"attribute Asset 0"});
    EXPECT_EQ(asset->referencingAttributes(), std::vector<QVBaseAttribute*>{placed->assetAttribute()});
    placed->removeConsumer(&consumer);
}

TEST_F(ModelObjectAsset, CollisionShapeComesFromTheAssetAtTheScaleOfState0) {
    auto placed = make<QVModelObjectAsset>();
    auto asset = make<QVModelAsset>();
    // Gives the asset a collision shape from a 40 by 20 size and a zero offset, so the placed
    // object has a shape to share.
    asset->ensureCollisionShape(engine::Size(40, 20), engine::Vec2::ZERO);
    placed->setAsset(asset);
    EXPECT_EQ(placed->getCollisionShape(), asset->getCollisionShape());
    EXPECT_TRUE(placed->hasValidCollisionShape());

    // A curve of another state leaves the test at state 0 unchanged.
    placed->scaleAttribute()->setAnimationCurves({flatCurve(-1.0f), flatCurve(-1.0f)}, 1);
    EXPECT_TRUE(placed->hasValidCollisionShape());
    // A zero scale at state 0 makes the shared shape count as invalid.
    placed->scaleAttribute()->setValue(engine::Vec2(0.0f, 0.0f));
    EXPECT_FALSE(placed->hasValidCollisionShape());
}

TEST_F(ModelObjectAsset, ConnectionsRecordAcceptsOnlyAssets) {
    installModelKeys();
    auto placed = make<QVModelObjectAsset>();
    auto asset = make<QVModelAsset>();
    auto sound = QVModelSound::create();
    QVModelController::shared()->addModel(asset);
    QVModelController::shared()->addModel(sound);
    msgpack::zone zone;

    QVMessagePackMap naming(zone);
    naming.setUInt("value", asset->id());
    // The "value" entry holds the asset's id, and the reference resolves it through the
    // controller.
    placed->assetAttribute()->unpackConnections(naming);
    EXPECT_EQ(placed->getAsset(), asset);

    QVMessagePackMap aSound(zone);
    aSound.setUInt("value", sound->id());
    // A registered sound is not an asset, so the reference is cleared instead of keeping the
    // previous asset.
    placed->assetAttribute()->unpackConnections(aSound);
    EXPECT_FALSE(placed->getAsset());

    QVMessagePackMap text(zone);
    // A string where an id is expected is not converted. msgpack throws a type_error when the
    // value is read as a number.
    text.setString("value", "12");
    EXPECT_THROW(placed->assetAttribute()->unpackConnections(text), msgpack::type_error);
}

// A powerup asset is not a character asset, so every character setting falls back to null, false
// or zero.
TEST_F(ModelObjectAsset, ACharacterPlacedWithAPowerupAssetHasNoCharacterAsset) {
    auto character = make<QVModelObjectAssetCharacter>();
    character->setAsset(make<QVModelAssetPowerup>());
    EXPECT_FALSE(character->getCharacterAsset());
    EXPECT_FALSE(character->getDefaultAnimation());
    EXPECT_FLOAT_EQ(character->getCameraShake(), 0.0f);
    EXPECT_FALSE(character->getCastShadow());
    EXPECT_FALSE(character->getIdleSound());
}

TEST_F(ModelObjectAsset, ACharacterPassesOnItsAssetsSettings) {
    auto character = make<QVModelObjectAssetCharacter>();
    auto asset = make<QVModelAssetCharacter>();
    // Camera Shake is added when the asset class lacks it, but Jump Sound is read directly, so
    // that attribute must be declared by the class.
    attributeOf<QVAttributeFloat>(*asset, "Camera Shake")->setValue(0.75f);
    auto sound = std::static_pointer_cast<QVModelSound>(QVModelSound::create());
    asset->attributeAs<QVAttributeSound>("Jump Sound")->setModel(sound);
    character->setAsset(asset);
    EXPECT_EQ(character->getCharacterAsset(), asset);
    EXPECT_FLOAT_EQ(character->getCameraShake(), 0.75f);
    EXPECT_EQ(character->getJumpSound(), sound);
    EXPECT_FALSE(character->getShootSound());
    EXPECT_FALSE(character->getIdleSound());
}

// A float stored in the asset's reward attributes, and the integer count the powerup is expected
// to report for it.
struct RewardCase {
    float stored;
    int counted;
};

class PowerupReward : public ModelObjectAsset, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(PowerupReward, CountsAreTruncatedTowardZero) {
    auto powerup = make<QVModelObjectAssetPowerup>();
    auto asset = make<QVModelAssetPowerup>();
    attributeOf<QVAttributeFloat>(*asset, "Reward Coins")->setValue(GetParam().stored);
    attributeOf<QVAttributeFloat>(*asset, "Reward Points")->setValue(GetParam().stored);
    powerup->setAsset(asset);
    EXPECT_EQ(powerup->getRewardCoins(), GetParam().counted);
    EXPECT_EQ(powerup->getRewardPoints(), GetParam().counted);
}

// 2.9 gives 2 and -2.9 gives -2, so the fraction is cut toward zero. 1e20 lies beyond the int
// range and is expected to give 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(Values, PowerupReward,
                         ::testing::Values(RewardCase{2.9f, 2}, RewardCase{-2.9f, -2}, RewardCase{0.0f, 0},
                                           RewardCase{1e20f, 2147483647}),
                         [](const ::testing::TestParamInfo<RewardCase>& info) { return std::to_string(info.index); });

TEST_F(ModelObjectAsset, APowerupGivesItsAssetsIdleSoundAndTexts) {
    auto powerup = make<QVModelObjectAssetPowerup>();
    EXPECT_FALSE(powerup->getIdleSound());
    EXPECT_EQ(powerup->getPowerupType(), "");
    auto asset = make<QVModelAssetPowerup>();
    auto sound = std::static_pointer_cast<QVModelSound>(QVModelSound::create());
    // The idle sound is set only when the asset declares Idle Sound as a sound reference.
    // Otherwise the sound check below is skipped.
    auto* idle = dynamic_cast<QVBaseAttributeModel<QVModelSound>*>(asset->attribute("Idle Sound"));
    if (idle) idle->setModel(sound);
    attributeOf<QVAttributeStringList>(*asset, "Powerup Type")->setValue("kPowerupCoin");
    powerup->setAsset(asset);
    EXPECT_EQ(powerup->getPowerupType(), "kPowerupCoin");
    if (idle) {
        EXPECT_EQ(powerup->getIdleSound(), sound);
    }
}
