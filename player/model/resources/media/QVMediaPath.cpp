/*
 * Builds media file names from a folder, a stem, an id and an extension. Extensions that come from
 * game data are checked before they reach a path.
 */
#include "model/resources/media/QVMediaPath.h"

#include "base/debugLog.h"
#include "model/QVModelController.h"

bool QVMediaPath::isPlainExtension(const std::string& extension) {
    // Bytes are read as unsigned, so any non-ASCII byte fails the letter and digit tests.
    for (unsigned char c : extension) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        // "pack_mesh" is a mesh format of its own; an underscore leaves the folder as safely as a letter.
        if (!letter && !digit && c != '_') return false;
    }
    return true;
}

std::string QVMediaPath::dataFolder() { return QVModelController::shared()->dataFolder(); }

std::string QVMediaPath::fileName(const std::string& folder, const char* stem, std::uint32_t id,
                                  const std::string& extension) {
    // Example: "/d", "/sounds/QVModelSound_ID", 12 and "mp3" give
    // "/d/sounds/QVModelSound_ID12.mp3". An empty extension leaves a trailing dot.
    return folder + stem + std::to_string(id) + "." + extension;
}

std::string QVMediaPath::fileNameFromData(const std::string& folder, const char* stem, std::uint32_t id,
                                          const std::string& extension, const char* caller) {
    if (isPlainExtension(extension)) return fileName(folder, stem, id, extension);
    debugLog("%s - model %u has no plain file extension, its file counts as missing", caller,
             static_cast<unsigned>(id));
    return {};
}
