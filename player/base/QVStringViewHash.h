#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// A hash for maps keyed by std::string that are looked up by any string view,
// so that a look-up builds no string. It hashes exactly as std::hash<std::string>
// does, so a map keeps the order it would have with the standard hash.
struct QVStringViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
