#include "app/QVProgressText.h"

#include <charconv>
#include <cstdio>

namespace {

const char kColonEscape[] = "__qv_colon__";
const char kSemicolonEscape[] = "__qv_semicolon__";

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

template <class T>
std::optional<T> parseWhole(std::string_view field) {
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    T value{};
    const char* end = field.data() + field.size();
    auto [stop, error] = std::from_chars(field.data(), end, value);
    if (field.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string escapeName(const std::string& name) {
    return replaceAll(replaceAll(name, ":", kColonEscape), ";", kSemicolonEscape);
}

std::string unescapeName(const std::string& name) {
    return replaceAll(replaceAll(name, kColonEscape, ":"), kSemicolonEscape, ";");
}

std::string formatProgressFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.8g", static_cast<double>(value));
    return text;
}

std::vector<QVProgressPart> splitProgressParts(const std::string& text) {
    std::vector<QVProgressPart> parts;
    std::size_t start = 0;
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
        std::size_t length = next == std::string::npos ? std::string::npos : next - colon - 1;
        parts.push_back({part.substr(0, colon), part.substr(colon + 1, length)});
    }
    return parts;
}

std::vector<std::string_view> splitProgressFields(std::string_view values) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < values.size()) {
        if (values[start] == ' ') {
            ++start;
            continue;
        }
        std::size_t end = values.find(' ', start);
        if (end == std::string_view::npos) end = values.size();
        fields.push_back(values.substr(start, end - start));
        start = end;
    }
    return fields;
}

std::optional<float> parseProgressFloat(std::string_view field) { return parseWhole<float>(field); }
std::optional<std::int32_t> parseProgressInt(std::string_view field) { return parseWhole<std::int32_t>(field); }
std::optional<std::int64_t> parseProgressInt64(std::string_view field) { return parseWhole<std::int64_t>(field); }
std::optional<std::uint32_t> parseProgressUnsigned(std::string_view field) {
    return parseWhole<std::uint32_t>(field);
}
