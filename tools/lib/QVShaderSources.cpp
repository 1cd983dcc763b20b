/*
 * Creates the game's shaders folder, then writes each source's text into a file of that source's
 * name there.
 */
#include "QVShaderSources.h"

#include <fstream>
#include <stdexcept>
#include <string>

void QVShaderSources::write(const std::filesystem::path& gameFolder) {
    const std::filesystem::path folder = gameFolder / "shaders";
    std::filesystem::create_directories(folder);
    for (const Source& source : sources()) {
        // Binary mode writes the text's bytes without newline translation.
        std::ofstream out(folder / source.name, std::ios::binary);
        out.write(source.text.data(), static_cast<std::streamsize>(source.text.size()));
        if (!out) throw std::runtime_error("Cannot write " + (folder / source.name).string());
    }
}
