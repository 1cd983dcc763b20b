#pragma once

#include <filesystem>
#include <vector>

#include "QVDataEntry.h"

// Writes the game data as loose files under a data folder, one file per entry
// (folder entries become folders); the entries' methods do not apply.
// Throws std::invalid_argument for a bad entry name, std::runtime_error when a
// file cannot be written.
class QVDataFolderWriter {
public:
    static void write(const std::filesystem::path& dataFolder, const std::vector<QVDataEntry>& entries);
};
