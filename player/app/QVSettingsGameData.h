#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the settings controller needs to know of the loaded game: the character
// assets, the starting inventory that the power-up buttons give, and the data
// version that the saved scores are tagged with.
class QVSettingsGameData {
public:
    struct StartingCount {
        std::uint32_t powerupId;
        std::int32_t count;
    };

    virtual ~QVSettingsGameData() = default;

    // The "Purchase Method" of every character asset, in the controller's
    // order; a character's index in this list is how it is known.
    virtual std::vector<std::string> characterPurchaseMethods() const = 0;
    // For every power-up button on a screen with a "Max Refill" above 0 whose
    // power-up exists: that power-up's id and the maximum, in button order.
    virtual std::vector<StartingCount> startingInventory() const = 0;
    // The general settings' "ZR Version" text.
    virtual std::string dataVersion() const = 0;
};
