/*
 * Answers the settings controller's questions about the game from the models the controller holds:
 * each character asset's purchase method in the controller's order, the starting count of each
 * power-up offered by a button on a screen, and the data version from the first general settings.
 * Nothing is cached; every call reads the models again, and a missing attribute or model yields an
 * empty text or is skipped.
 */
#include "app/QVModelSettingsGameData.h"

#include <algorithm>
#include <cstdlib>

#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetPowerup.h"

namespace {

// True when any direct parent is a screen or a kind of screen; a button with no such parent is
// left out of the starting inventory.
bool isOnAScreen(const QVModel& model) {
    for (const auto& parent : model.parents())
        if (parent && parent->isKindOf(QVModelScreen::staticTypeId())) return true;
    return false;
}

// The power-up selection is a model id in decimal; anything else names none.
std::uint32_t powerupIdOf(const QVModel& button) {
    std::string text = QVModelSettingsGameData::textOf(button, "Powerup Selection");
    // Parsing stops at the first non-digit, so "12abc" gives 12, and text without leading digits
    // gives 0.
    return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

float maxRefillOf(const QVModel& button) {
    auto* maxRefill = button.attributeAs<QVAttributeFloat>("Max Refill");
    return maxRefill ? maxRefill->value() : 0.0f;
}

}  // namespace

std::string QVModelSettingsGameData::textOf(const QVModel& model, const std::string& attributeName) {
    // The cast accepts any attribute type derived from the string attribute; an attribute of
    // another type reads as empty, like a missing one.
    auto* text = dynamic_cast<QVAttributeString*>(model.attribute(attributeName));
    return text ? text->value() : std::string();
}

std::string QVModelSettingsGameData::generalSettingsText(const std::string& attributeName) {
    auto settings = QVModelController::shared()->getFirstModel<QVModelGeneralSettings>();
    return settings ? textOf(*settings, attributeName) : std::string();
}

std::vector<std::string> QVModelSettingsGameData::characterPurchaseMethods() const {
    std::vector<std::string> methods;
    for (const auto& character : QVModelController::shared()->getModels<QVModelAssetCharacter>())
        methods.push_back(textOf(*character, "Purchase Method"));
    return methods;
}

std::vector<QVSettingsGameData::StartingCount> QVModelSettingsGameData::startingInventory() const {
    QVModelController* controller = QVModelController::shared();
    std::vector<StartingCount> counts;
    for (const auto& button : controller->getModels<QVModelObjectButtonPowerup>()) {
        if (!isOnAScreen(*button)) continue;
        float maxRefill = maxRefillOf(*button);
        // The test is negated so that a NaN maximum is skipped along with zero and negative ones.
        if (!(maxRefill > 0.0f)) continue;
        std::uint32_t id = powerupIdOf(*button);
        // The id must name a loaded power-up asset; an unparsable selection reads as id 0 and is
        // kept only if a power-up has that id.
        if (!controller->getModelById<QVModelAssetPowerup>(id)) continue;
        // 2147483520 is the largest float below 2^31, so the conversion stays within int32 range;
        // fractional counts are truncated, so 2.7 becomes 2.
        counts.push_back({id, static_cast<std::int32_t>(std::min(maxRefill, 2147483520.0f))});
    }
    return counts;
}

std::string QVModelSettingsGameData::dataVersion() const { return generalSettingsText("ZR Version"); }
