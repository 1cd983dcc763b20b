#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/QVArchivePrefetcher.h"

typedef struct zip zip_t;
class QVAesKeyCache;
struct QVAesEntryKeys;

// Where each entry's stored bytes lie in the archive file, so that any number
// of threads can open and read entries with positioned reads of one file
// instead of a zip handle each: a zip handle costs a parse of the whole
// directory, which serialises on the C library's time zone lock. It also
// tells whether each entry's local header holds the entry's name.
//
// The zip library stays the judge of the archive: the entries' kinds, sizes
// and checksums are its own, read once; only the offsets of their local
// headers come from this class's reading of the central directory, which must
// agree with the library's on every name and size. An entry is read here only
// when all about it is plain and every check passes. Anything else is
// declined, and the zip library opens it, so that every failure is told in its
// own words.
class QVArchiveDirectory {
public:
    // Null when the local headers cannot be found as the library finds them (a
    // directory that differs from the library's, or two that could be it, a
    // file that changed).
    static std::unique_ptr<QVArchiveDirectory> read(const std::string& path, zip_t* archive);
    ~QVArchiveDirectory();

    QVArchiveDirectory(const QVArchiveDirectory&) = delete;
    QVArchiveDirectory& operator=(const QVArchiveDirectory&) = delete;

    // Opens the planned entry, and reads it when planned so, into `entry`
    // (done, no failure). False, with `entry` untouched, when it is declined.
    // Safe on any number of threads at once.
    bool readAhead(QVPrefetchedEntry& entry, const std::string& password, QVAesKeyCache& keys) const;

    // Derives and keeps the keys of an AES entry the walk will reach later, so
    // that opening it then costs nothing. Does nothing for any other entry.
    void deriveKeysAhead(std::uint64_t index, const std::string& password, QVAesKeyCache& keys) const;

    std::size_t entryCount() const { return entries_.size(); }

    // Whether the entry's local header holds the name the central directory
    // gives it. The names are the walk's only guide to an entry's pass: an
    // entry renamed by a damaged directory would be passed over unread.
    bool localNameAgrees(std::uint64_t index) const;
    // The entries whose local headers hold another name, or none that can be read.
    std::vector<std::uint64_t> entriesWithOtherLocalNames() const;

    // An entry's data from its stored bytes after the AES salt and verifier:
    // authenticated and decrypted when keys are given, then inflated or taken
    // as stored, exactly `size` bytes, with the CRC checked when given. False
    // on any mismatch. `stored` is consumed.
    static bool decode(std::vector<std::uint8_t>& stored, const QVAesEntryKeys* keys, bool deflated, std::uint64_t size,
                       const std::uint32_t* crc, std::vector<std::uint8_t>& data);

    // The key size of a WinZip AES entry's method; 0 for every other method.
    static std::size_t aesKeySize(std::uint16_t encryptionMethod);
    static bool aesEntryCarriesCrc(zip_t* archive, std::uint64_t index);

    // Whether an entry's declared sizes are ones the archive file can hold:
    // checked before any memory is set aside for them. Deflate expands at most
    // about 1032 to 1; a declared size beyond that is a lie.
    static bool sizesAreBelievable(bool deflated, std::uint64_t compressedSize, std::uint64_t size,
                                   std::uint64_t archiveSize);

private:
    struct Entry {
        std::uint64_t headerOffset = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
        bool checksCrc = false;
        bool deflated = false;
        // 0 when the entry is not AES-encrypted.
        std::size_t aesKeySize = 0;
        // Plain or AES-encrypted, stored or deflated, with sizes the file can hold.
        bool readable = false;
        bool localNameAgrees = false;
    };

    // An entry as a central header gives it, Zip64 fields read.
    struct CentralEntry {
        std::uint64_t headerOffset = 0;
        std::uint64_t compressedSize = 0;
        std::uint32_t disk = 0;
        std::vector<std::uint8_t> name;
        bool operator==(const CentralEntry&) const = default;
    };

    QVArchiveDirectory(int file, std::uint64_t fileSize) : file_(file), fileSize_(fileSize) {}
    bool readCentralDirectory(zip_t* archive);
    bool readDirectoryOf(zip_t* archive, std::uint64_t libraryCount, const std::uint8_t* record, bool zip64,
                         std::uint64_t position, std::vector<CentralEntry>& entries) const;
    bool describe(zip_t* archive, std::uint64_t index, Entry& entry) const;
    bool localHeaderNames(std::uint64_t offset, const std::vector<std::uint8_t>& name) const;
    bool readAt(std::uint64_t offset, std::uint8_t* out, std::size_t size) const;
    // Where the entry's stored bytes start, from its local header; 0 when unusual.
    std::uint64_t dataStart(const Entry& entry) const;
    // Reads the AES salt and verifier at `start`; false when they cannot be read.
    bool readAesHeader(const Entry& entry, std::uint64_t start, std::uint8_t* header, std::size_t& size) const;

    const int file_;
    const std::uint64_t fileSize_;
    std::vector<Entry> entries_;
};
