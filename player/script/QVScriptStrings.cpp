#include "script/QVScriptStrings.h"

#include <algorithm>

#include <jsapi.h>
#include <js/CharacterEncoding.h>
#include <js/Conversions.h>
#include <js/String.h>
#include <mozilla/Span.h>

std::string stringFromJs(JSContext* cx, JS::HandleString string) {
    if (!string) return std::string();
    JSLinearString* linear = JS_EnsureLinearString(cx, string);
    if (!linear) return std::string();
    // Lone surrogates become U+FFFD; embedded NULs are kept.
    std::string text(JS::GetDeflatedUTF8StringLength(linear), '\0');
    const std::size_t written = JS::DeflateStringToUTF8Buffer(linear, mozilla::Span<char>(text.data(), text.size()));
    text.resize(written);
    return text;
}

bool stringFromValue(JSContext* cx, JS::HandleValue value, std::string& text) {
    JS::RootedString string(cx, value.isString() ? value.toString() : JS::ToString(cx, value));
    if (!string) return false;
    text = stringFromJs(cx, string);
    return !JS_IsExceptionPending(cx);
}

JSString* stringToJs(JSContext* cx, std::string_view text) {
    // Plain ASCII, the usual case for names and keys, is the same in Latin-1 and takes the engine's quicker copy.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return JS_NewStringCopyN(cx, text.data(), text.size());
    return JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(text.data(), text.size()));
}
