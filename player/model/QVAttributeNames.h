#pragma once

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

// Whether two names are equal; kept names compare by address alone.
bool same(const std::string& a, const std::string& b);

// The name's id in the installed key table, -1 when it has none (as
// keyIdForReading answers). A kept name remembers its id until another table
// is installed.
std::int64_t keyIdOf(const std::string& name);

}  // namespace QVAttributeNames
