#pragma once

// The game-store client. The desktop build has none: initialisation answers
// false, which the process entry only logs.
bool SteamAPI_Init();
