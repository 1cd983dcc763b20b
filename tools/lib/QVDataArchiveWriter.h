#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "QVDataEntry.h"

// Forms of an archive that the zip library reads but does not write for a
// small archive, and damage to its headers: for tests of the archive reader.
struct QVArchiveLayout {
    // A Zip64 end record and its locator, the end record's counts and offsets
    // all ones as Zip64 writers leave them.
    bool zip64EndRecord = false;
    // Central headers keeping every entry's sizes and local header offset in a
    // Zip64 extra field.
    bool zip64Entries = false;
    std::string comment;
    // Bytes after the end record's comment that its length does not count.
    std::string afterComment;
    // Every central header's disk-start field: other than 0 disagrees with the
    // end record, which says the archive is on one disk.
    std::uint16_t diskStart = 0;
    // A copy of the central directory whose local header offsets are all one
    // byte off, and an end record of its own before the archive's: the zip
    // library picks the directory whose local headers it finds.
    bool secondDirectory = false;
    // Entries whose local headers hold another name, of the same length.
    std::map<std::string, std::string> localNames;
};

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

    // As write, then laid out again in the given form.
    static void writeInLayout(const std::filesystem::path& archivePath, const std::vector<QVDataEntry>& entries,
                              const std::string& password, const QVArchiveLayout& layout);
};
