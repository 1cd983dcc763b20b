#pragma once

#include <SDL_keycode.h>

namespace engine {

// The engine's keyboard key codes. Game data and game logic store these
// numbers, so they never change. Keys without a code here (shift, control,
// alt, the keypad digits, most punctuation) arrive as None.
enum class KeyCode : int {
    None = 0,
    Pause = 1,
    ScrollLock = 2,
    Print = 3,
    Escape = 6,
    Backspace = 7,
    Tab = 8,
    CapsLock = 11,
    Menu = 18,
    Insert = 20,
    Home = 21,
    PageUp = 22,
    Delete = 23,
    End = 24,
    PageDown = 25,
    LeftArrow = 26,
    RightArrow = 27,
    UpArrow = 28,
    DownArrow = 29,
    NumLock = 30,
    F1 = 47, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,  // 47 to 58
    Space = 59,
    Apostrophe = 67,
    Plus = 71,
    Comma = 72,
    Minus = 73,
    Period = 74,
    Slash = 75,
    Digit0 = 76, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,  // 76 to 85
    Colon = 86,
    Semicolon = 87,
    Equal = 89,
    LeftBracket = 119,
    Backslash = 120,
    RightBracket = 121,
    Underscore = 122,
    A = 124, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,  // 124 to 149
    LeftBrace = 150,
    RightBrace = 152,
    Enter = 164,

    // Game-controller codes that the 2D input also reads. Several share their
    // number with a keyboard key; a desktop keyboard only produces ControllerBack
    // (from the system's back key).
    ControllerBack = 4,
    ControllerUp = 19,
    ControllerDown = 20,
    ControllerLeft = 21,
    ControllerRight = 22,
    ControllerCenter = 23,
    ControllerA = 96,
    ControllerB = 97,
    ControllerX = 99,
    ControllerY = 100,
};

// The engine code of an SDL key. Both Return and the keypad's Enter are Enter;
// keys the engine has no code for are None.
KeyCode keyCodeFromSdl(SDL_Keycode key);

// The first SDL key that gives the code (SDLK_UNKNOWN when no key does): the
// way back for scripted key input.
SDL_Keycode sdlKeyForKeyCode(KeyCode code);

}  // namespace engine
