/*
 * Translates between SDL key codes and the engine's KeyCode numbers through one table of ranges
 * that both directions scan in order, so the first matching range wins. Where two SDL keys share a
 * code (Return and keypad Enter, Application and Menu), the reverse lookup gives the one listed
 * first.
 */
#include "engine/platform/KeyCode.h"

namespace engine {
namespace {
// A run of count consecutive SDL keys, starting at first, mapped onto count consecutive engine
// codes, starting at code.
struct KeyRange {
    SDL_Keycode first;
    KeyCode code;
    int count;  // consecutive SDL keys onto consecutive codes
};

// SDL names a printable key by the character it types unshifted, so the
// punctuation rows use characters.
const KeyRange kKeys[] = {
    {SDLK_a, KeyCode::A, 26},
    {SDLK_0, KeyCode::Digit0, 10},
    {SDLK_F1, KeyCode::F1, 12},
    {SDLK_PAUSE, KeyCode::Pause, 1},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock, 1},
    {SDLK_PRINTSCREEN, KeyCode::Print, 1},
    {SDLK_ESCAPE, KeyCode::Escape, 1},
    {SDLK_BACKSPACE, KeyCode::Backspace, 1},
    {SDLK_TAB, KeyCode::Tab, 1},
    {SDLK_CAPSLOCK, KeyCode::CapsLock, 1},
    {SDLK_APPLICATION, KeyCode::Menu, 1},
    {SDLK_MENU, KeyCode::Menu, 1},
    {SDLK_INSERT, KeyCode::Insert, 1},
    {SDLK_HOME, KeyCode::Home, 1},
    {SDLK_PAGEUP, KeyCode::PageUp, 1},
    {SDLK_DELETE, KeyCode::Delete, 1},
    {SDLK_END, KeyCode::End, 1},
    {SDLK_PAGEDOWN, KeyCode::PageDown, 1},
    {SDLK_LEFT, KeyCode::LeftArrow, 1},
    {SDLK_RIGHT, KeyCode::RightArrow, 1},
    {SDLK_UP, KeyCode::UpArrow, 1},
    {SDLK_DOWN, KeyCode::DownArrow, 1},
    {SDLK_NUMLOCKCLEAR, KeyCode::NumLock, 1},
    {SDLK_RETURN, KeyCode::Enter, 1},
    {SDLK_KP_ENTER, KeyCode::Enter, 1},
    {SDLK_AC_BACK, KeyCode::ControllerBack, 1},
    {' ', KeyCode::Space, 1},
    {'\'', KeyCode::Apostrophe, 1},
    {'+', KeyCode::Plus, 1},
    {',', KeyCode::Comma, 1},
    {'-', KeyCode::Minus, 1},
    {'.', KeyCode::Period, 1},
    {'/', KeyCode::Slash, 1},
    {':', KeyCode::Colon, 1},
    {';', KeyCode::Semicolon, 1},
    {'=', KeyCode::Equal, 1},
    {'[', KeyCode::LeftBracket, 1},
    {'\\', KeyCode::Backslash, 1},
    {']', KeyCode::RightBracket, 1},
    {'_', KeyCode::Underscore, 1},
    {'{', KeyCode::LeftBrace, 1},
    {'}', KeyCode::RightBrace, 1},
};
}  // namespace

KeyCode keyCodeFromSdl(SDL_Keycode key) {
    for (const KeyRange& range : kKeys) {
        // For example, SDLK_c is SDLK_a + 2, so it falls in the letter range and gives A + 2, that
        // is 126, C.
        if (key >= range.first && key < range.first + range.count)
            return static_cast<KeyCode>(static_cast<int>(range.code) + (key - range.first));
    }
    // Shift, control, alt and any other key outside every range end here.
    return KeyCode::None;
}

SDL_Keycode sdlKeyForKeyCode(KeyCode code) {
    for (const KeyRange& range : kKeys) {
        // Digit3 (79) gives offset 3 in the digit range and so SDLK_0 + 3. A controller code that
        // shares its number with a key, such as ControllerDown (20), gives that key, Insert. None
        // matches no range and gives SDLK_UNKNOWN.
        int offset = static_cast<int>(code) - static_cast<int>(range.code);
        if (offset >= 0 && offset < range.count) return range.first + offset;
    }
    return SDLK_UNKNOWN;
}

}  // namespace engine
