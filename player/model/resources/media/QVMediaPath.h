#pragma once

#include <cstdint>
#include <string>

// File names of the media models: a folder, a stem, the model id in unsigned
// decimal, a dot and an extension. An extension that comes from game data
// ("Format", "Extension") must be plain (ASCII letters and digits, or empty) to
// reach a path: anything else could lead out of the media folders, so such a
// model's file counts as missing (an empty path) and a line is logged.
class QVMediaPath {
public:
    // True for an empty text or one of ASCII letters, digits and underscores only.
    static bool isPlainExtension(const std::string& extension);

    // The model controller's data folder, exactly as the controller holds it.
    static std::string dataFolder();

    static std::string fileName(const std::string& folder, const char* stem, std::uint32_t id,
                                const std::string& extension);

    // fileName, or "" (logged, naming the caller) when the extension is not plain.
    static std::string fileNameFromData(const std::string& folder, const char* stem, std::uint32_t id,
                                        const std::string& extension, const char* caller);
};
