#pragma once

#include <string>
#include <vector>

// The pieces of a text between delimiters, empty pieces included; a delimiter
// at the very end adds no empty last piece and an empty text gives none.
std::vector<std::string> splitString(const std::string& text, char delimiter);
