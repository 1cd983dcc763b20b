#pragma once

#include <cstdint>
#include <optional>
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

// The blank-separated fields of a values text.
std::vector<std::string_view> splitProgressFields(std::string_view values);

// A whole field as a number; none for text that is not entirely one.
std::optional<float> parseProgressFloat(std::string_view field);
std::optional<std::int32_t> parseProgressInt(std::string_view field);
std::optional<std::int64_t> parseProgressInt64(std::string_view field);
std::optional<std::uint32_t> parseProgressUnsigned(std::string_view field);
