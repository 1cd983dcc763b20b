/*
 * Spends coins from the score record stored under the empty name, and posts the game's
 * not-enough-currency text to the platform services.
 */
#include "app/QVCoinPayment.h"

#include <algorithm>
#include <cstdint>

#include "app/QVScoreRecord.h"
#include "app/QVServices.h"
#include "base/QVNumericConversion.h"
#include "model/QVModelGeneralSettings.h"

bool canPayWithCoins(float price) { return price <= static_cast<float>(scoreRecord("").coins.total); }

bool payWithCoins(float price) {
    if (!canPayWithCoins(price)) return false;
    QVCountCounter& coins = scoreRecord("").coins;
    // The max with 0 makes a negative price cost nothing instead of adding coins.
    const std::int32_t cost = std::max(0, saturatingCast<std::int32_t>(price));
    coins.total = std::max(0, coins.total - cost);
    coins.current = std::min(coins.current, coins.total);
    // Keeps the checkpoint counter equal to the clamped current coins, so it never holds more than
    // the new total.
    coins.checkpointCounter().current = coins.current;
    return true;
}

void tellNotEnoughCurrency() {
    auto general = QVModelGeneralSettings::shared();
    QVServices::getInstance()->setResponder(general ? general->notEnoughCurrencyText() : std::string(), nullptr);
}
