#pragma once

#include <sstream>
#include <string>

// The number at the start of a text as a stream reads it: leading blanks skipped, an
// optional sign, then digits up to the first other character. A text that does not start
// with a number gives 0; one that overflows T gives T's nearest bound. Choice texts that
// hold ids and numbers ("Affected asset", "Font", "Mouse Buttons") are read so.
template <typename T>
T leadingNumber(const std::string& text) {
    std::istringstream in(text);
    T value{};
    in >> value;
    return value;
}

// The same, but a number that does not fit T counts as none (false).
template <typename T>
bool readLeadingNumber(const std::string& text, T& value) {
    std::istringstream in(text);
    T read{};
    if (!(in >> read)) return false;
    value = read;
    return true;
}
