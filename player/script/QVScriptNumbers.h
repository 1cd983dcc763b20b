#pragma once

#include <cstdint>

#include <js/Value.h>

#include "base/QVNumericConversion.h"

// Numbers between native code and scripts.

// Into scripts: a whole value that fits a 32-bit integer (and is not -0) goes as
// an integer, anything else as a double.
inline JS::Value numberToJs(double value) { return JS::NumberValue(value); }

// Whether the value is a number (an integer or a double value).
inline bool isJsNumber(const JS::Value& value) { return value.isNumber(); }

// Out of scripts, without any side effect: a number as itself, true as 1, and
// every other value (undefined, null, false, strings, objects, symbols) as 0.
inline double numberFromJs(const JS::Value& value) {
    if (value.isInt32()) return value.toInt32();
    if (value.isDouble()) return value.toDouble();
    if (value.isBoolean()) return value.toBoolean() ? 1.0 : 0.0;
    return 0.0;
}

inline float floatFromJs(const JS::Value& value) { return narrowToFloat(numberFromJs(value)); }

// The one integer rule: truncate toward zero, NaN gives 0, out-of-range values
// saturate at the type's limits.
template <class T = std::int32_t>
T integerFromJs(const JS::Value& value) {
    if (value.isInt32()) return saturatingCast<T>(static_cast<double>(value.toInt32()));
    return saturatingCast<T>(numberFromJs(value));
}

// A colour channel truncated by the integer rule and kept in one byte.
inline std::uint8_t channelByte(float channel) {
    return static_cast<std::uint8_t>(saturatingCast<std::int64_t>(static_cast<double>(channel)) & 0xFF);
}
