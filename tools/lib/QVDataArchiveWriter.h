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
};
