/*
 * Checks how SDL keycodes map onto the engine's KeyCode numbering. A table of SDL keys with the
 * engine code each must give drives two tests: the forward mapping, and a round trip back through
 * sdlKeyForKeyCode. In the table, 0 means the key has no engine code. A third test pins the last
 * member of three named ranges.
 */
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "engine/platform/KeyCode.h"

using engine::KeyCode;
using engine::keyCodeFromSdl;

namespace {
// One table row: an SDL keycode and the integer keyCodeFromSdl must return for it.
struct SdlCase {
    SDL_Keycode key;
    int code;
};

// Two keys can share a code (SDLK_RETURN and SDLK_KP_ENTER both give 164), so the way back from a
// code cannot be one to one. The two braces are given as plain character values.
const SdlCase kSdlCases[] = {
    {SDLK_ESCAPE, 6},       {SDLK_BACKSPACE, 7},   {SDLK_TAB, 8},        {SDLK_RETURN, 164},
    {SDLK_KP_ENTER, 164},   {SDLK_LEFT, 26},       {SDLK_RIGHT, 27},     {SDLK_UP, 28},
    {SDLK_DOWN, 29},        {SDLK_F1, 47},         {SDLK_F12, 58},       {SDLK_SPACE, 59},
    {SDLK_0, 76},           {SDLK_9, 85},          {SDLK_a, 124},        {SDLK_d, 127},
    {SDLK_s, 142},          {SDLK_w, 146},         {SDLK_z, 149},        {SDLK_PAUSE, 1},
    {SDLK_SCROLLLOCK, 2},   {SDLK_PRINTSCREEN, 3}, {SDLK_CAPSLOCK, 11},  {SDLK_APPLICATION, 18},
    {SDLK_INSERT, 20},      {SDLK_HOME, 21},       {SDLK_PAGEUP, 22},    {SDLK_DELETE, 23},
    {SDLK_END, 24},         {SDLK_PAGEDOWN, 25},   {SDLK_NUMLOCKCLEAR, 30},
    {SDLK_QUOTE, 67},       {SDLK_PLUS, 71},       {SDLK_COMMA, 72},     {SDLK_MINUS, 73},
    {SDLK_PERIOD, 74},      {SDLK_SLASH, 75},      {SDLK_COLON, 86},     {SDLK_SEMICOLON, 87},
    {SDLK_EQUALS, 89},      {SDLK_LEFTBRACKET, 119}, {SDLK_BACKSLASH, 120}, {SDLK_RIGHTBRACKET, 121},
    {SDLK_UNDERSCORE, 122}, {'{', 150},            {'}', 152},           {SDLK_AC_BACK, 4},
    // Keys the engine has no code for.
    {SDLK_LSHIFT, 0},       {SDLK_RCTRL, 0},       {SDLK_LALT, 0},       {SDLK_KP_8, 0},
    {SDLK_F13, 0},          {SDLK_BACKQUOTE, 0},   {SDLK_UNKNOWN, 0},
};
}  // namespace

TEST(KeyCode, SdlKeysMapOntoTheEngineNumbering) {
    for (const SdlCase& c : kSdlCases)
        EXPECT_EQ(static_cast<int>(keyCodeFromSdl(c.key)), c.code) << SDL_GetKeyName(c.key) << " (" << c.key << ")";
}

// The ends agree with the table's starts plus each range's length: F1 47 + 11 = 58, digit 0 76 + 9
// = 85, a 124 + 25 = 149.
TEST(KeyCode, NamedRangesRunInOrder) {
    EXPECT_EQ(static_cast<int>(KeyCode::F12), 58);
    EXPECT_EQ(static_cast<int>(KeyCode::Digit9), 85);
    EXPECT_EQ(static_cast<int>(KeyCode::Z), 149);
}

TEST(KeyCode, EveryCodeAKeyGivesLeadsBackToAKeyThatGivesIt) {
    for (const SdlCase& c : kSdlCases) {
        if (c.code == 0) continue;
        // Found by argument-dependent lookup through engine::KeyCode. Only the code must survive
        // the round trip: 164 may come back as either enter key, and both give 164 again.
        const SDL_Keycode key = sdlKeyForKeyCode(static_cast<KeyCode>(c.code));
        EXPECT_EQ(static_cast<int>(keyCodeFromSdl(key)), c.code) << c.code;
    }
    // For these codes no SDL key may be returned at all.
    for (int controllerOnly : {19, 96, 97, 99, 100})
        EXPECT_EQ(sdlKeyForKeyCode(static_cast<KeyCode>(controllerOnly)), SDLK_UNKNOWN) << controllerOnly;
}
