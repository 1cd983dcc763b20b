/*
 * Reports that the game-store client did not start.
 */
#include "desktop/QVSteamClient.h"

bool SteamAPI_Init() { return false; }
