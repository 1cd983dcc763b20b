/*
 * Checks how the game-data adapter reads character purchase methods, the starting power-up
 * inventory and the data version from models registered with the shared model controller. The
 * helpers build models, give them text or float attributes (adding an attribute when the model
 * lacks it) and register them. The adapter reads the controller when it is called, so each test
 * registers its models first and only then queries `gameData`. The fixture empties the controller
 * after every test so registrations never carry into the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/QVModelSettingsGameData.h"
#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetPowerup.h"

namespace {

// Sets a text attribute, creating it when the model's class does not.
void setText(QVModel& model, const std::string& name, const std::string& text) {
    // `dynamic_cast` yields null both when the attribute is absent and when it exists with another
    // type, so either case gets a fresh string attribute parented to the model.
    auto* attribute = dynamic_cast<QVAttributeString*>(model.attribute(name));
    if (!attribute) attribute = new QVAttributeString(name, &model);
    attribute->setValue(text, true);
}

// Float counterpart of `setText` for the one attribute the inventory reads; `attributeAs` returns
// null when the model has no float "Max Refill", and then one is created on the model.
void setMaxRefill(QVModel& model, float value) {
    auto* attribute = model.attributeAs<QVAttributeFloat>("Max Refill");
    if (!attribute) attribute = new QVAttributeFloat("Max Refill", &model);
    attribute->setValue(value, true);
}

// Creates a `T`, names it only for a non-empty name, and registers it with the shared controller;
// the returned pointer lets a test read the model's id or attach children.
template <class T>
std::shared_ptr<T> registered(const std::string& name = "") {
    auto model = modelCast<T>(T::create());
    if (!name.empty()) model->setName(name);
    QVModelController::shared()->addModel(model);
    return model;
}

class ModelSettingsGameData : public ::testing::Test {
protected:
    // The adapter reads whatever the shared controller holds, so cleaning here keeps one test's
    // characters and buttons out of the next test's results.
    void TearDown() override { QVModelController::shared()->clean(); }
    QVModelSettingsGameData gameData;
};

}  // namespace

TEST_F(ModelSettingsGameData, CharactersInControllerOrder) {
    // Registration order is the expected order, and the empty third method is kept rather than
    // dropped.
    for (const char* method : {"kPurchase", "kFree", ""}) setText(*registered<QVModelAssetCharacter>(), "Purchase Method", method);
    EXPECT_EQ(gameData.characterPurchaseMethods(), (std::vector<std::string>{"kPurchase", "kFree", ""}));
}

TEST_F(ModelSettingsGameData, StartingInventoryComesFromButtonsOnScreens) {
    auto screen = registered<QVModelScreen>("Shop");
    auto shield = registered<QVModelAssetPowerup>("Shield");
    auto magnet = registered<QVModelAssetPowerup>("Magnet");
    auto addButton = [&](const std::string& selection, float maxRefill, bool onScreen) {
        auto button = registered<QVModelObjectButtonPowerup>();
        setText(*button, "Powerup Selection", selection);
        setMaxRefill(*button, maxRefill);
        if (onScreen) screen->appendChild(button);
    };
    addButton(std::to_string(shield->id()), 3.7f, true);
    addButton(std::to_string(magnet->id()), 5.0f, false);   // on no screen
    addButton(std::to_string(magnet->id()), 0.0f, true);    // no refill
    addButton("not a number", 4.0f, true);
    addButton(std::to_string(screen->id()), 4.0f, true);    // not a power-up
    addButton(std::to_string(shield->id()), 6.0f, true);    // the later one wins when applied
    auto counts = gameData.startingInventory();
    // Only two buttons count, both for the shield: the one on no screen, the one with zero refill,
    // the unparsable selection and the one naming the screen are all dropped. Max Refill 3.7
    // becomes a count of 3 and 6.0 becomes 6, so refills are truncated to whole items.
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].powerupId, shield->id());
    EXPECT_EQ(counts[0].count, 3);
    EXPECT_EQ(counts[1].count, 6);
}

TEST_F(ModelSettingsGameData, DataVersionIsTheGeneralSettingsText) {
    // With no "ZR Version" text on the general settings, the version reads as empty.
    EXPECT_EQ(gameData.dataVersion(), "");
    setText(*QVModelGeneralSettings::shared(), "ZR Version", "1.4");
    EXPECT_EQ(gameData.dataVersion(), "1.4");
}
