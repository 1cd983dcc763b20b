#pragma once

#include <filesystem>
#include <string_view>

// The start-up scripts a written game carries beside its data/ folder: the
// project's "scripts/init.js", which defines the value constructors the player
// builds vectors, boxes, rays and rectangles with, and the sample game's
// "scripts/Event.js", which keeps the scripts' settings block. Their texts live
// in tools/scripts/ and are built into the tools.
class QVStartupScripts {
public:
    static std::string_view initJs();
    static std::string_view eventJs();

    // Writes "<gameFolder>/scripts/init.js" and "<gameFolder>/scripts/Event.js";
    // throws when a file cannot be written.
    static void write(const std::filesystem::path& gameFolder);
};
