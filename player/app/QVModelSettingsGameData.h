#pragma once

#include <string>

#include "app/QVSettingsGameData.h"

class QVModel;

// The settings controller's facts of the game, read from the loaded models:
// the character assets, the power-up buttons of the screens with their power-up
// assets, and the general settings.
class QVModelSettingsGameData : public QVSettingsGameData {
public:
    std::vector<std::string> characterPurchaseMethods() const override;
    std::vector<StartingCount> startingInventory() const override;
    std::string dataVersion() const override;

    // A text attribute of the general settings, empty when there is none.
    static std::string generalSettingsText(const std::string& attributeName);
    // The text of a model's string attribute (of any string kind), empty when missing.
    static std::string textOf(const QVModel& model, const std::string& attributeName);
};
