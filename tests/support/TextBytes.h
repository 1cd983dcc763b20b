#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a text, as file contents.
inline std::vector<std::uint8_t> textBytes(const std::string& text) { return {text.begin(), text.end()}; }
