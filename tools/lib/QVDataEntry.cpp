/*
 * Accepts a name only if every slash-separated part is a real component, so no entry can name
 * nothing or point above the data folder.
 */
#include "QVDataEntry.h"

#include <stdexcept>
#include <string_view>

void checkEntryName(const std::string& name) {
    auto reject = [&] { throw std::invalid_argument("Invalid entry name: \"" + name + "\""); };
    if (name.empty() || name.find_first_of(std::string_view("\\\0", 2)) != std::string::npos) reject();

    std::string_view rest = name;
    // Only one trailing slash is dropped, so "a//" keeps an empty last part and is rejected.
    if (rest.back() == '/') rest.remove_suffix(1);  // a folder
    while (true) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") reject();
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
}
