/*
 * Creates the data folder, then for each entry either the folder it names or the parent folders of
 * its file, and writes each file's bytes through the engine's file utilities.
 */
#include "QVDataFolderWriter.h"

#include <stdexcept>

#include "engine/platform/FileUtils.h"

void QVDataFolderWriter::write(const std::filesystem::path& dataFolder, const std::vector<QVDataEntry>& entries) {
    // All names are checked before anything is created, so one bad name leaves the disk untouched.
    for (const auto& entry : entries) checkEntryName(entry.name);
    std::filesystem::create_directories(dataFolder);

    for (const auto& entry : entries) {
        std::filesystem::path path = dataFolder / entry.name;
        std::error_code error;
        // A folder entry creates its own path; a file entry creates only its parent.
        std::filesystem::create_directories(isFolderEntry(entry) ? path : path.parent_path(), error);
        if (error) throw std::runtime_error("Unable to create the folder of " + path.string() + ": " + error.message());
        if (isFolderEntry(entry)) continue;

        if (!engine::FileUtils::getInstance()->writeDataToFile(entry.bytes, path.string()))
            throw std::runtime_error("Unable to write " + path.string());
    }
}
