#pragma once

#include <string>

// A billboard choice text as the run-time sprite takes it: 1 for "kPoint", 2 for "kPlane",
// 0 (no billboard) for any other text, compared letter for letter.
inline int billboardModeOf(const std::string& text) {
    if (text == "kPoint") return 1;
    if (text == "kPlane") return 2;
    return 0;
}
