#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Files of the game, found relative to the working directory ("data/...",
// "shaders/...", "scripts/..."). Holds no mutable state, so the loading thread
// may use it while the main thread does.
class FileUtils {
public:
    static FileUtils* getInstance();

    // An absolute path stays as it is; a relative one is joined to the current
    // working directory. The file need not exist. An empty name gives "".
    std::string fullPathForFilename(const std::string& filename) const;

    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;

    // Whole file, read in binary mode. A missing or unreadable file gives an
    // empty result; that is not an error.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    enum class ReadResult { Read, Missing, Folder, Unreadable };
    // Whole file, read in binary mode into out, telling why nothing was read:
    // a name that is no file (nor folder) is missing. One pass over the file
    // system, for a reader of many files that would otherwise ask three times.
    ReadResult readFile(const std::string& filename, std::vector<uint8_t>& out) const;

    // Byte count of the file, -1 when it cannot be examined.
    long long getFileSize(const std::string& filename) const;

    // Writes the whole file atomically (a temporary file renamed over it).
    bool writeStringToFile(const std::string& contents, const std::string& filename) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& filename) const;

    // Removes what writes of the file left behind when their process was
    // killed before the rename; returns how many files went.
    int removeStaleTemporaryFiles(const std::string& filename) const;

    bool removeFile(const std::string& filename) const;
    bool createDirectory(const std::string& dirPath) const;

private:
    FileUtils() = default;
};

}  // namespace engine
