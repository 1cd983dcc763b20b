#pragma once

// Pays a price from the player's wallet, the coins of the global score record.
// Nothing is paid, and the answer is false, when the exact price is above the
// total. Otherwise the total drops by the price's whole part (never below 0, a
// negative price earning nothing), the current coins are clamped to the new
// total and the checkpoint copy takes the current coins.
bool payWithCoins(float price);
// Whether the wallet's total covers the exact price.
bool canPayWithCoins(float price);
// Hands the game's not-enough-currency text to the platform services, which
// show it without asking anything (nothing is shown on the desktop).
void tellNotEnoughCurrency();
