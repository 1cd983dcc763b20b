#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "QVDataEntry.h"

// Writes the password-protected game data archive ("data/data.pkg") in entry
// order. The archive is written to a temporary file and renamed, so a failed
// write leaves no half-written archive. Throws std::invalid_argument for a bad
// entry name or an encrypted entry without a password, std::runtime_error when
// the archive cannot be written. Messages never hold the password.
class QVDataArchiveWriter {
public:
    static void write(const std::filesystem::path& archivePath, const std::vector<QVDataEntry>& entries,
                      const std::string& password);

    // With the build's own archive password.
    static void write(const std::filesystem::path& archivePath, const std::vector<QVDataEntry>& entries);

    // As write, but entries may share a name, as in an archive that was put
    // together by hand or damaged. The zip library writes no such archive, so
    // repeats are written under stand-in names of the same length, which are
    // then replaced in the file's headers.
    static void writeWithRepeatedNames(const std::filesystem::path& archivePath,
                                       const std::vector<QVDataEntry>& entries, const std::string& password);
};
