#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The names of the model classes' attribute rows, each kept once for the whole
// process. A game of many models makes every row's attribute once per model:
// an attribute named by a kept name refers to it instead of copying it (a name
// past the short-string room would cost an allocation each time), two kept
// names are told apart by their address, and a kept name's key id is looked up
// once per key table instead of once per model.
namespace QVAttributeNames {

// The kept copy of the name; the same object for every call with that text.
const std::string& intern(std::string_view name);

// Whether the string is a kept name, which lives as long as the process.
bool isInterned(const std::string* name);

// Whether two names of the same length are equal.
bool sameText(const std::string& a, const std::string& b);

// Whether two names are equal; kept names compare by address alone. Inline,
// as every attribute added to a model is checked against those it has.
inline bool same(const std::string& a, const std::string& b) {
    if (&a == &b) return true;
    // Most names differ in length already.
    return a.size() == b.size() && sameText(a, b);
}

// The name's id in the installed key table, -1 when it has none (as
// keyIdForReading answers). A kept name remembers its id until another table
// is installed.
std::int64_t keyIdOf(const std::string& name);

// A name written in the code, as a template argument.
template <std::size_t Size>
struct Literal {
    constexpr Literal(const char (&text)[Size]) { std::copy_n(text, Size, chars); }
    char chars[Size];
};

}  // namespace QVAttributeNames

// "Speed"_name: the kept copy of a name written in the code, looked up once
// for each such name, so that an attribute made with it shares the name as a
// row's attribute does.
template <QVAttributeNames::Literal Text>
const std::string& operator""_name() {
    static const std::string& kept = QVAttributeNames::intern(std::string_view(Text.chars, sizeof(Text.chars) - 1));
    return kept;
}
