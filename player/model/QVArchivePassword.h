#pragma once

#include <string>
#include <string_view>

// The archive password's kept form: the password's bytes XORed with a fixed
// eight-byte table, repeating every eight bytes, written as base64 text. The
// player keeps only this form and unscrambles right before each archive read;
// the game-data tools scramble with the same code.
class QVArchivePassword {
public:
    // The build's archive password in its scrambled form.
    static std::string scrambled();

    static std::string scramble(std::string_view password);

    // Text that is not base64 yields an empty password, so encrypted entries
    // then fail as having no password rather than reading with a wrong one.
    static std::string unscramble(std::string_view scrambledText);
};
