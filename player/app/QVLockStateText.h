#pragma once

#include <string>

// The "QVP_LockStates" text of the lock-state table: escaped name, ':', and
// "1" (locked) or "0" (unlocked), entries separated by ';'.
std::string serializeLockStates();

// Puts every entry of the table back to locked, applies the text (the first
// entry of a name wins) and then calls the table's listeners.
void parseLockStates(const std::string& text);
