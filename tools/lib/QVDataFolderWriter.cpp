#include "QVDataFolderWriter.h"

#include <fstream>
#include <stdexcept>

void QVDataFolderWriter::write(const std::filesystem::path& dataFolder, const std::vector<QVDataEntry>& entries) {
    for (const auto& entry : entries) checkEntryName(entry.name);
    std::filesystem::create_directories(dataFolder);

    for (const auto& entry : entries) {
        std::filesystem::path path = dataFolder / entry.name;
        std::error_code error;
        std::filesystem::create_directories(isFolderEntry(entry) ? path : path.parent_path(), error);
        if (error) throw std::runtime_error("Unable to create the folder of " + path.string() + ": " + error.message());
        if (isFolderEntry(entry)) continue;

        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(entry.bytes.data()), static_cast<std::streamsize>(entry.bytes.size()));
        file.close();
        if (!file) throw std::runtime_error("Unable to write " + path.string());
    }
}
