/*
 * Helpers for the text form of the progress tables: escaping names, formatting floats, splitting
 * text into records and fields, and reading numbers without depending on the locale. Integers are
 * read by hand, as atoi would read them, and saturate on overflow. Floats go through
 * std::from_chars.
 */
#include "app/QVProgressText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

const char kColonEscape[] = "__qv_colon__";
const char kSemicolonEscape[] = "__qv_semicolon__";

// Replaces non-overlapping matches from left to right and copies the text between them unchanged.
std::string replaceAll(const std::string& text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string::npos; found = text.find(from, start)) {
        result.append(text, start, found - start);
        result.append(to);
        start = found + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

// Space plus tab through carriage return, which is the C locale's white space, checked without
// consulting the current locale.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Drops leading white space and a sign; true for a minus sign.
bool takeSign(std::string_view& field) {
    while (!field.empty() && isSpace(field.front())) field.remove_prefix(1);
    if (field.empty() || (field.front() != '+' && field.front() != '-')) return false;
    bool negative = field.front() == '-';
    field.remove_prefix(1);
    return negative;
}

template <class T>
T readInteger(std::string_view field) {
    constexpr std::int64_t kLowest = std::numeric_limits<T>::lowest();
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    // The magnitude stops growing one past T's largest value.
    constexpr std::uint64_t kCap = kMax + 1;
    const bool negative = takeSign(field);
    std::uint64_t magnitude = 0;
    for (char c : field) {
        if (!isDigit(c)) break;
        auto digit = static_cast<std::uint64_t>(c - '0');
        magnitude = magnitude > (kCap - digit) / 10 ? kCap : magnitude * 10 + digit;
    }
    if (!negative) return static_cast<T>(std::min(magnitude, kMax));
    // Below T's range (any negative number for an unsigned T) saturates.
    if (magnitude >= kCap) return std::numeric_limits<T>::lowest();
    // "-12" gives -12. For uint32_t the lowest value is 0, so "-5" gives 0.
    return static_cast<T>(std::max(-static_cast<std::int64_t>(magnitude), kLowest));
}

float readFloat(std::string_view field) {
    const bool negative = takeSign(field);
    // Only decimal digits start a number: no second sign, "inf" or "nan".
    if (field.empty() || !(isDigit(field.front()) || field.front() == '.')) return 0.0f;
    double value = 0.0;
    // from_chars stops at the first character that cannot continue the number, so "2.5e3x" reads
    // as 2500. A result out of range sets the error, and the function gives 0.
    auto [stop, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(negative ? -value : value);
}

}  // namespace

std::string escapeName(const std::string& name) {
    // Colons are replaced first. The escape texts contain neither ':' nor ';', so the second pass
    // leaves the first pass's output alone: "a:b;c" becomes "a__qv_colon__b__qv_semicolon__c".
    return replaceAll(replaceAll(name, ":", kColonEscape), ";", kSemicolonEscape);
}

std::string unescapeName(const std::string& name) {
    return replaceAll(replaceAll(name, kColonEscape, ":"), kSemicolonEscape, ";");
}

std::string formatProgressFloat(float value) {
    char text[32];
    // 0.1f prints as "0.1", because its eight-digit form 0.10000000 drops the trailing zeros; the
    // buffer fits any such form.
    std::snprintf(text, sizeof text, "%.8g", static_cast<double>(value));
    return text;
}

std::vector<QVProgressPart> splitProgressParts(const std::string& text) {
    std::vector<QVProgressPart> parts;
    std::size_t start = 0;
    // The <= lets the text after the last ';' count as a part, so "a;b" gives two parts. An empty
    // text gives one empty part, which is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        std::size_t colon = part.find(':');
        if (colon == std::string::npos) {
            parts.push_back({part, ""});
            continue;
        }
        std::size_t next = part.find(':', colon + 1);
        // "a:1 2:x" gives the name "a" and the values "1 2"; text after a second colon is dropped.
        std::size_t length = next == std::string::npos ? std::string::npos : next - colon - 1;
        parts.push_back({part.substr(0, colon), part.substr(colon + 1, length)});
    }
    return parts;
}

std::vector<std::string_view> splitProgressFields(std::string_view values, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < values.size()) {
        if (values[start] == separator) {
            ++start;
            continue;
        }
        std::size_t end = values.find(separator, start);
        if (end == std::string_view::npos) end = values.size();
        // Fields are views into values, so they stay valid only while the text they view lives. "
        // 3  4 " gives "3" and "4".
        fields.push_back(values.substr(start, end - start));
        start = end;
    }
    return fields;
}

template <class T>
T readProgressNumber(std::string_view field) {
    if constexpr (std::is_floating_point_v<T>)
        return readFloat(field);
    else
        return readInteger<T>(field);
}

// The template is defined only in this file, so these four types are the only ones callers can
// link against.
template float readProgressNumber<float>(std::string_view);
template std::int32_t readProgressNumber<std::int32_t>(std::string_view);
template std::int64_t readProgressNumber<std::int64_t>(std::string_view);
template std::uint32_t readProgressNumber<std::uint32_t>(std::string_view);

// "1", " +1", "01" and "1x" all set the flag; "2" and "" do not.
bool readProgressFlag(std::string_view field) { return readProgressNumber<std::int32_t>(field) == 1; }
