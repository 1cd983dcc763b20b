#pragma once

#include <cstdint>
#include <sstream>
#include <string>

// The model id a selected text names, read as a stream reads an unsigned number: 0 when
// the text does not begin with one, and reading stops at the first character that is
// not part of the number ("42abc" gives 42).
inline std::uint32_t idFromText(const std::string& text) {
    std::istringstream stream(text);
    unsigned int id = 0;
    stream >> id;
    return static_cast<std::uint32_t>(id);
}
