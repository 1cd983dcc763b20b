/*
 * Wraps a std::string as a counted engine object, with parsing done through the C library
 * conversions.
 */
#include "engine/base/__String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {

__String* __String::create(const std::string& text) {
    auto* string = new __String(text);
    string->autorelease();
    return string;
}

__String* __String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    // The first vsnprintf only measures, and a va_list cannot be reused after it has been
    // consumed, so the measuring call works on a copy.
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    // The size plus one leaves room for the terminator vsnprintf writes; a negative length (an
    // encoding error) gives an empty string.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return create(text);
}

int __String::intValue() const { return std::atoi(text_.c_str()); }

float __String::floatValue() const { return float(std::atof(text_.c_str())); }

double __String::doubleValue() const { return std::atof(text_.c_str()); }

Vec2 __String::pointValue() const {
    float x = 0.0f, y = 0.0f;
    if (std::sscanf(text_.c_str(), " {%f ,%f }", &x, &y) != 2) return Vec2::ZERO;
    return Vec2(x, y);
}

bool __String::boolValue() const { return !(text_.empty() || text_ == "0" || text_ == "false"); }

}  // namespace engine
