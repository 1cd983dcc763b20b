/*
 * Tests for QVPObjectAsset::create. Models without a matching class give null, a powerup appears
 * only when a random roll is within its chance, and an instance builds its referenced object with
 * the instance's own transform. The selected character index picks which registered character
 * asset a placed character uses, and characters without a shape are refused. The fixture saves the
 * selected-character setting and resets the input controller before and after each test, because
 * create registers each character there.
 */
#include <gtest/gtest.h>

#include "ObjectTestSupport.h"
#include "app/QVPSettingsController.h"
#include "base/QVRandom.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/controls/QVModelObjectInstance.h"
#include "model/references/QVAttributeObjectAsset.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPObjectAssetPowerup.h"
#include "screens/QVPInputController.h"

namespace {

class QVPObjectAssetFactoryTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The selection is a shared setting, restored in TearDown.
        savedSelection = QVPSettingsController::getInstance()->getSelectedCharacter();
        QVPInputController::getInstance()->reset();
    }
    void TearDown() override {
        QVPSettingsController::getInstance()->setSelectedCharacter(savedSelection);
        QVPInputController::getInstance()->reset();
        ObjectTest::TearDown();
    }

    // The chance is a percentage, compared with a roll from 0 to 99.
    std::shared_ptr<QVModelObjectAssetPowerup> powerup(float chance) {
        auto asset = QVModel::makeModel<QVModelAssetPowerup>("Coin");
        asset->attributeAs<QVAttributeFloat>("Appearance Chance")->setValue(chance);
        asset->ensureCollisionShape({20, 20}, engine::Vec2::ZERO);
        auto placed = QVModel::makeModel<QVModelObjectAssetPowerup>("Coin");
        placed->setAsset(asset);
        return placed;
    }
    // Registration order is the selection index: the first asset registered is 0, the next 1.
    std::shared_ptr<QVModelAssetCharacter> registeredCharacter(const std::string& name) {
        auto asset = QVModel::makeModel<QVModelAssetCharacter>(name);
        asset->ensureCollisionShape({40, 60}, engine::Vec2::ZERO);
        controller->addModel(asset);
        return asset;
    }
    std::shared_ptr<QVModelObjectAssetCharacter> placedCharacter(std::shared_ptr<QVModelAssetCharacter> asset) {
        auto placed = QVModel::makeModel<QVModelObjectAssetCharacter>("Hero");
        placed->setAsset(std::move(asset));
        return placed;
    }

    std::int32_t savedSelection = 0;
};

}  // namespace

TEST_F(QVPObjectAssetFactoryTest, ClassesWithoutARowMakeNothing) {
    EXPECT_EQ(QVPObjectAsset::create(nullptr), nullptr);
    EXPECT_EQ(QVPObjectAsset::create(placedAsset({0, 0})), nullptr);
    EXPECT_EQ(QVPObjectAsset::create(QVModel::makeModel<QVModelObjectButton>("Button")), nullptr);
}

TEST_F(QVPObjectAssetFactoryTest, PowerupsAppearWhenTheRollIsAtMostTheirChance) {
    const float chances[] = {0.0f, 30.0f, 99.9f, 100.0f};
    for (float chance : chances) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            QVRandom::seed(seed);
            int roll = QVRandom::next() % 100;
            // The same seed reproduces the roll create draws. The chance is truncated to an int,
            // so 30.0 appears on rolls 0 to 30 and 0.0 only on roll 0. A chance of 100 always
            // appears.
            bool expected = chance >= 100.0f || static_cast<int>(chance) >= roll;
            QVRandom::seed(seed);
            QVPObjectAsset* object = QVPObjectAsset::create(powerup(chance));
            EXPECT_EQ(object != nullptr, expected) << chance << " roll " << roll;
            if (object) {
                EXPECT_TRUE(object->hasTypeFlag(QVPObject::kPowerup));
            }
        }
    }
}

TEST_F(QVPObjectAssetFactoryTest, InstancesGiveTheReferencedObjectTheirOwnTransform) {
    auto referenced = powerup(100.0f);
    referenced->setPosition({10, 20});
    auto instance = QVModel::makeModel<QVModelObjectInstance>("Again");
    instance->reference()->setModel(referenced);
    instance->setPosition({300, 40});
    instance->setScale({2, 3});
    QVPObjectAsset* object = QVPObjectAsset::create(instance);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getPosition(), engine::Vec2(300, 40));
    EXPECT_FLOAT_EQ(object->getScaleY(), 3.0f);
    // The object's model is the referenced one, not the instance.
    EXPECT_EQ(object->model(), referenced);

    auto empty = QVModel::makeModel<QVModelObjectInstance>("Nothing");
    // An instance that references nothing makes no object.
    EXPECT_EQ(QVPObjectAsset::create(empty), nullptr);
}

TEST_F(QVPObjectAssetFactoryTest, SelectedCharacterDecidesTheCharactersAsset) {
    auto first = registeredCharacter("First");
    auto second = registeredCharacter("Second");
    auto placed = placedCharacter(first);
    struct Case {
        std::int32_t selected;
        std::shared_ptr<QVModelAssetCharacter> asset;
        bool ownCopy;
    };
    const Case cases[] = {
        {0, first, true},     // the same asset: no clone, still a private copy
        {1, second, true},    // another asset: a clone with it
        {2, first, false},    // beyond the list: the placed model itself
        {-1, first, false},   // negative: as beyond the list
    };
    for (const Case& c : cases) {
        QVPSettingsController::getInstance()->setSelectedCharacter(c.selected);
        QVPObjectAsset* character = QVPObjectAsset::create(placed);
        ASSERT_NE(character, nullptr) << c.selected;
        EXPECT_NE(dynamic_cast<QVPObjectAssetCharacter*>(character), nullptr);
        EXPECT_EQ(character->model()->getAsset(), c.asset) << c.selected;
        EXPECT_EQ(character->model() != placed, c.ownCopy) << c.selected;
        if (c.ownCopy) {
            // A private copy must be owned by a shared pointer that resolves to itself.
            EXPECT_EQ(character->model()->sharedPtr(), character->model());
        }
        // Each made character is appended to the input controller's list.
        EXPECT_EQ(QVPInputController::getInstance()->getCharacters().back(), character);
    }
    EXPECT_EQ(placed->getAsset(), first) << "the placed model is never changed";
}

TEST_F(QVPObjectAssetFactoryTest, CharacterWithoutAUsableShapeIsNotMade) {
    auto shapeless = QVModel::makeModel<QVModelAssetCharacter>("Ghost");
    controller->addModel(shapeless);
    QVPSettingsController::getInstance()->setSelectedCharacter(0);
    // Index 0 selects the shapeless asset itself. Index 5 is beyond the list and falls back to the
    // placed model, which has the same shapeless asset, so neither is made.
    EXPECT_EQ(QVPObjectAsset::create(placedCharacter(shapeless)), nullptr);
    QVPSettingsController::getInstance()->setSelectedCharacter(5);
    EXPECT_EQ(QVPObjectAsset::create(placedCharacter(shapeless)), nullptr);
}
