#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

// The GLSL sources a written game carries under "shaders/": the generic
// material program (with its shared include files) and the post effects'
// programs. Their texts live in tools/shaders/ and are built into the tools.
class QVShaderSources {
public:
    struct Source {
        std::string_view name;
        std::string_view text;
    };
    static const std::vector<Source>& sources();

    // Writes every source to "<gameFolder>/shaders/<name>"; throws when a file cannot be written.
    static void write(const std::filesystem::path& gameFolder);
};
