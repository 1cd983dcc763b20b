#pragma once

#include <optional>

// The 84 pairs between the key values that game data stores for key bindings
// (a printable key is its upper-case character code, any other key 0x01000000
// plus a small number) and the engine's keyboard key codes. A value outside the
// table has no translation.
class QVKeyCodeTable {
public:
    static constexpr int kSpecialKeyBase = 0x01000000;

    static std::optional<int> keyBindingToKeyCode(int keyValue);
    static std::optional<int> keyCodeToKeyBinding(int engineCode);

    static int size();
};

// The names by which the key-button component and the 2D input controller
// look the table up.
inline std::optional<int> keyBindingToKeyCode(int keyValue) { return QVKeyCodeTable::keyBindingToKeyCode(keyValue); }
inline std::optional<int> keyCodeToKeyBinding(int engineCode) { return QVKeyCodeTable::keyCodeToKeyBinding(engineCode); }
inline std::optional<int> engineCodeForKeyValue(int keyValue) { return QVKeyCodeTable::keyBindingToKeyCode(keyValue); }
inline std::optional<int> keyValueForEngineCode(int engineCode) { return QVKeyCodeTable::keyCodeToKeyBinding(engineCode); }
