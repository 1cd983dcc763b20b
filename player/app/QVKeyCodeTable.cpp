/*
 * Translates in both directions between stored key-binding values and engine key codes, using two
 * maps built from one table of runs. Each row maps count consecutive key values onto consecutive
 * engine codes, which requires the KeyCode enumerators within a run to be contiguous. Both maps
 * are filled together on first use, and a value that is in neither map gives nullopt.
 */
#include "app/QVKeyCodeTable.h"

#include <map>

#include "engine/platform/KeyCode.h"

namespace {
using engine::KeyCode;

constexpr int S = QVKeyCodeTable::kSpecialKeyBase;

struct KeyRow {
    int keyValue;
    KeyCode code;
    int count;  // consecutive key values onto consecutive codes
};

// 10 digits, 26 upper-case letters, 12 function keys, 16 punctuation keys and 20 special keys give
// the 84 pairs. Lower-case letters have no row. The F run maps S + 0x30 to F1 through S + 0x3B to
// F12.
const KeyRow kRows[] = {
    {'0', KeyCode::Digit0, 10},
    {'A', KeyCode::A, 26},
    {S + 0x30, KeyCode::F1, 12},
    {' ', KeyCode::Space, 1},
    {'\'', KeyCode::Apostrophe, 1},
    {',', KeyCode::Comma, 1},
    {'.', KeyCode::Period, 1},
    {':', KeyCode::Colon, 1},
    {';', KeyCode::Semicolon, 1},
    {'-', KeyCode::Minus, 1},
    {'+', KeyCode::Plus, 1},
    {'=', KeyCode::Equal, 1},
    {'/', KeyCode::Slash, 1},
    {'\\', KeyCode::Backslash, 1},
    {'_', KeyCode::Underscore, 1},
    {'{', KeyCode::LeftBrace, 1},
    {'}', KeyCode::RightBrace, 1},
    {'[', KeyCode::LeftBracket, 1},
    {']', KeyCode::RightBracket, 1},
    {S + 0x00, KeyCode::Escape, 1},
    {S + 0x05, KeyCode::Enter, 1},
    {S + 0x01, KeyCode::Tab, 1},
    {S + 0x03, KeyCode::Backspace, 1},
    {S + 0x06, KeyCode::Insert, 1},
    {S + 0x07, KeyCode::Delete, 1},
    {S + 0x14, KeyCode::RightArrow, 1},
    {S + 0x12, KeyCode::LeftArrow, 1},
    {S + 0x15, KeyCode::DownArrow, 1},
    {S + 0x13, KeyCode::UpArrow, 1},
    {S + 0x16, KeyCode::PageUp, 1},
    {S + 0x17, KeyCode::PageDown, 1},
    {S + 0x10, KeyCode::Home, 1},
    {S + 0x11, KeyCode::End, 1},
    {S + 0x24, KeyCode::CapsLock, 1},
    {S + 0x26, KeyCode::ScrollLock, 1},
    {S + 0x25, KeyCode::NumLock, 1},
    {S + 0x09, KeyCode::Print, 1},
    {S + 0x08, KeyCode::Pause, 1},
    {S + 0x55, KeyCode::Menu, 1},
};

struct Maps {
    std::map<int, int> toCode;
    std::map<int, int> toKeyValue;
};

const Maps& maps() {
    // Built once on the first lookup; static initialisation is run once, even under concurrent
    // first calls.
    static const Maps built = [] {
        Maps m;
        for (const KeyRow& row : kRows) {
            for (int i = 0; i < row.count; ++i) {
                int code = static_cast<int>(row.code) + i;
                // emplace keeps the first value for a key, so if two rows overlapped, the earlier
                // row would win in both directions.
                m.toCode.emplace(row.keyValue + i, code);
                m.toKeyValue.emplace(code, row.keyValue + i);
            }
        }
        return m;
    }();
    return built;
}

std::optional<int> find(const std::map<int, int>& map, int key) {
    auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    return found->second;
}
}  // namespace

std::optional<int> QVKeyCodeTable::keyBindingToKeyCode(int keyValue) { return find(maps().toCode, keyValue); }

std::optional<int> QVKeyCodeTable::keyCodeToKeyBinding(int engineCode) { return find(maps().toKeyValue, engineCode); }

// Counts distinct key values, so this equals the 84 row entries only while no two rows share a key
// value.
int QVKeyCodeTable::size() { return static_cast<int>(maps().toCode.size()); }
