#pragma once

#include <string>
#include <string_view>

#include <js/TypeDecls.h>

// Text crosses between native code and scripts as UTF-8 both ways.

// The string's text; an empty text when it cannot be read (the engine's
// exception is then pending).
std::string stringFromJs(JSContext* cx, JS::HandleString string);

// The value's string form, through the engine's conversion (which may run a
// script's toString); false with an exception pending when that fails.
bool stringFromValue(JSContext* cx, JS::HandleValue value, std::string& text);

// A new script string of the UTF-8 text; null with an exception pending when the
// text is not UTF-8 or memory runs out.
JSString* stringToJs(JSContext* cx, std::string_view text);
