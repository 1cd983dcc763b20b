#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The small text grammar shared by the saved progress tables: records split at
// ';', a name before the first ':', values separated by blanks, floats with 8
// significant digits.

// Every ':' becomes "__qv_colon__", then every ';' becomes "__qv_semicolon__".
std::string escapeName(const std::string& name);
// The reverse: "__qv_colon__" back to ':', then "__qv_semicolon__" back to ';'.
std::string unescapeName(const std::string& name);

// A float as a stream with precision 8 writes it (the general "%.8g" form).
std::string formatProgressFloat(float value);

// One saved record: the name before the first ':' and the values between it and
// the next ':' (the whole rest when there is none).
struct QVProgressPart {
    std::string name;
    std::string values;
};

// The non-empty ';'-separated parts of a text, each split into name and values.
std::vector<QVProgressPart> splitProgressParts(const std::string& text);

// The fields of a values text: the pieces between separators, a run of
// separators counting as one, so that no field is empty.
std::vector<std::string_view> splitProgressFields(std::string_view values, char separator = ' ');

// The number at the start of a field, read as C's atoi reads one: leading
// white space and a sign are allowed, reading stops at the first other
// character, and a field without digits gives 0. Integers beyond T's range
// saturate; floats beyond it, infinities and NaNs give 0.
template <class T>
T readProgressNumber(std::string_view field);

// A flag field: set when it reads as the number 1.
bool readProgressFlag(std::string_view field);
