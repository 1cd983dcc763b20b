/*
 * Tests the character asset: where its attributes sit and their defaults, what a clone copies, and
 * the static lookup selectedCharacterGameOverDelay. That lookup reads characters added to the
 * controller. The fixture's addCharacter creates a character, sets its Camera Flash and Game Over
 * Delay, and adds it to the controller. So the order of addCharacter calls decides which character
 * each index reaches.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "support/ControllerTest.h"

namespace {

class ModelAssetCharacter : public ControllerTest {
protected:
    // The character is added to the controller after both floats are set, so any lookup that walks
    // the controller already sees the final values.
    std::shared_ptr<QVModelAssetCharacter> addCharacter(float cameraFlash, float gameOverDelay) {
        auto character = std::static_pointer_cast<QVModelAssetCharacter>(QVModelAssetCharacter::create());
        character->attributeAs<QVAttributeFloat>("Camera Flash")->setValue(cameraFlash);
        character->attributeAs<QVAttributeFloat>("Game Over Delay")->setValue(gameOverDelay);
        controller->addModel(character);
        return character;
    }
};

}  // namespace

TEST_F(ModelAssetCharacter, DeclaresItsAttributesAfterTheAssetsWithTheirDefaults) {
    auto character = std::static_pointer_cast<QVModelAssetCharacter>(QVModelAssetCharacter::create());
    // The base asset puts three attributes first: Name, then Collision Shape and Collision Group,
    // as the next two checks confirm.
    ASSERT_EQ(character->attributeCount(), 3u + QVBaseModelAssetCharacter::kAttributeCount);
    EXPECT_EQ(character->attributeAt(1)->name(), "Collision Shape");
    EXPECT_EQ(character->attributeAt(2)->name(), "Collision Group");
    const struct {
        const char* name;
        const char* className;
    } expected[] = {
        {"Default Animation", "QVAttributeAnimation"}, {"Shooting Animation", "QVAttributeAnimation"},
        {"Bullet Animation", "QVAttributeAnimation"},  {"Jump Animation", "QVAttributeAnimation"},
        {"Move Animation", "QVAttributeAnimation"},    {"Defeated Animation", "QVAttributeAnimation"},
        {"Jump Sound", "QVAttributeSound"},            {"Shoot Sound", "QVAttributeSound"},
        {"Defeated Sound", "QVAttributeSound"},        {"Ground Collision", "QVAttributeSound"},
        {"Cast Shadow", "QVAttributeBool"},            {"Auto Tilt", "QVAttributeBool"},
        {"Game Over Delay", "QVAttributeFloat"},       {"Camera Shake", "QVAttributeFloat"},
        {"Camera Flash", "QVAttributeFloat"},          {"Fall Attribute", "QVAttributeFloat"},
        {"Purchase Method", "QVAttributeStringList"},  {"Ad Network", "QVAttributeStringList"},
        {"Store Identifier", "QVAttributeString"},     {"Web Link", "QVAttributeString"},
        {"Price", "QVAttributeFloat"},
    };
    // This fails the build if the table and kAttributeCount fall out of step, before the loop
    // could index past either end.
    static_assert(std::size(expected) == QVBaseModelAssetCharacter::kAttributeCount);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // The offset 3 skips the base asset's attributes, so expected[0] is checked against
        // attributeAt(3).
        EXPECT_EQ(character->attributeAt(3 + i)->name(), expected[i].name);
        EXPECT_STREQ(character->attributeAt(3 + i)->className(), expected[i].className);
    }
    // Defaults: Cast Shadow starts on, Auto Tilt off, the floats at zero, and the animation and
    // sound references empty.
    EXPECT_TRUE(character->getCastShadow());
    EXPECT_FALSE(character->getAutoTilt());
    EXPECT_FLOAT_EQ(character->getGameOverDelay(), 0.0f);
    EXPECT_FLOAT_EQ(character->getPrice(), 0.0f);
    EXPECT_FALSE(character->getDefaultAnimation());
    EXPECT_FALSE(character->getShootSound());
    // A character has no idle sprite container of its own.
    EXPECT_FALSE(character->getIdleSprites());
    EXPECT_TRUE(character->isKindOf(QVModelAsset::staticTypeId()));
}

TEST_F(ModelAssetCharacter, ACopyKeepsEveryValue) {
    auto character = addCharacter(0.5f, 2.0f);
    character->attributeAs<QVAttributeFloat>("Price")->setValue(1.99f);
    // With both flags false the copy still keeps the set float and the default bool, and it still
    // has no idle sprites.
    auto copy = std::static_pointer_cast<QVModelAssetCharacter>(character->clone(false, false));
    EXPECT_FLOAT_EQ(copy->getPrice(), 1.99f);
    EXPECT_FLOAT_EQ(copy->getCameraFlash(), 0.5f);
    EXPECT_TRUE(copy->getCastShadow());
    EXPECT_FALSE(copy->getIdleSprites());
}

TEST_F(ModelAssetCharacter, SelectedCharacterGameOverDelay) {
    addCharacter(0.5f, 2.0f);
    addCharacter(3.0f, 1.0f);
    addCharacter(1.5f, 1.5f);
    const struct {
        std::int32_t index;
        float delay;
    } cases[] = {{0, 2.0f}, {1, 3.0f}, {2, 1.5f}, {3, 1.0f}, {100, 1.0f}, {-1, 1.0f}, {-2147483647 - 1, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(QVBaseModelAssetCharacter::selectedCharacterGameOverDelay(c.index), c.delay) << c.index;
}

TEST_F(ModelAssetCharacter, WithoutCharactersTheDelayIsOne) {
    // With no characters in the controller, even index 0 takes the 1.0 fallback.
    EXPECT_FLOAT_EQ(QVBaseModelAssetCharacter::selectedCharacterGameOverDelay(0), 1.0f);
}
