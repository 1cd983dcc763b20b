#pragma once

// The one log function of the player: printf-style, cut to 254 characters,
// written as one line.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
