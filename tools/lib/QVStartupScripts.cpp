/*
 * Exposes the two built-in script texts as views and writes both under the game's scripts folder
 * through the engine's file utilities, throwing when a write fails.
 */
#include "QVStartupScripts.h"

#include <stdexcept>
#include <string>

#include "engine/platform/FileUtils.h"

namespace qvstartup {
extern const char kInitJs[];
extern const char kEventJs[];
}  // namespace qvstartup

// The view's length runs up to the array's first null character.
std::string_view QVStartupScripts::initJs() { return qvstartup::kInitJs; }

std::string_view QVStartupScripts::eventJs() { return qvstartup::kEventJs; }

void QVStartupScripts::write(const std::filesystem::path& gameFolder) {
    const std::filesystem::path folder = gameFolder / "scripts";
    std::filesystem::create_directories(folder);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // init.js is written first and Event.js second.
    const std::pair<const char*, std::string_view> scripts[] = {{"init.js", initJs()}, {"Event.js", eventJs()}};
    for (const auto& [name, text] : scripts) {
        const std::filesystem::path path = folder / name;
        if (!files->writeStringToFile(std::string(text), path.string()))
            throw std::runtime_error("Unable to write " + path.string());
    }
}
