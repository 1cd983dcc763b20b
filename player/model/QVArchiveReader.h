#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/QVArchivePrefetcher.h"

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;
typedef struct zip_stat zip_stat_t;
class QVAesKeyCache;
class QVArchiveDirectory;

// Reads the game data archive: walks its file entries in archive order, opens
// an entry with the password and reads one entry whole. Failures are thrown:
// std::system_error for file-system errors, std::runtime_error otherwise, with
// messages such as "Unable to open a file: Error P17" (wrong or missing
// password) and "Unable to read the file: Bad archive" (damaged data).
// Used by one thread at a time; it has no lock. While a prefetch plan is
// followed, its own workers open and read the planned entries ahead, each on a
// handle of its own, and the reader hands out their results and failures as
// its own walk and reads reach them.
class QVArchiveReader {
public:
    // Throws std::system_error "Unable to open the archive" when the file is
    // missing, unreadable or not a zip archive; a file libzip refuses is told in
    // libzip's words ("Unable to open the archive: Not a zip archive").
    explicit QVArchiveReader(const std::string& path);
    // Another handle on an archive a reader has opened: shares that reader's
    // reading of the central directory, and checks each entry's local name
    // with it (none when given none).
    QVArchiveReader(const std::string& path, std::shared_ptr<const QVArchiveDirectory> directory);
    virtual ~QVArchiveReader();

    QVArchiveReader(const QVArchiveReader&) = delete;
    QVArchiveReader& operator=(const QVArchiveReader&) = delete;

    // Name of the entry at the walk's position; empty past the last entry.
    std::string currentEntryName();

    // Opens the entry at the walk's position, without a password when it is empty.
    void openCurrentEntry(const std::string& password);

    // False when the archive holds no entry of that exact name. An entry that is
    // open already (and so not yet read) is kept as it is.
    bool openEntry(const std::string& name, const std::string& password);

    // Folders are skipped; the entry returned is open. Empty at the end of the list.
    std::string firstEntry(const std::string& password);
    std::string nextEntry(const std::string& password);

    // Reads the entry whole into `data` and closes it, so the same entry can be
    // read again. False, with `data` empty, when the archive has no such entry.
    bool readEntry(const std::string& name, std::vector<std::uint8_t>& data, const std::string& password);

    // The names of all entries in archive order; folders and unnamed entries too.
    std::vector<std::string> entryNames();

    // Opens and reads entries ahead in the order of the plan, which must be the
    // order in which the walk and the reads will open them. A walk or read
    // that leaves the plan stops the prefetch and carries on as without one.
    void prefetch(std::vector<QVPlannedEntry> plan, std::function<std::string()> password);
    // Waits for the workers to end; entries not taken are dropped.
    void stopPrefetching();
    bool prefetching() const { return prefetcher_ != nullptr; }
    // Entries the workers have opened or read and the walk has not reached yet.
    std::size_t entriesReadAhead() const { return prefetcher_ ? prefetcher_->readyCount() : 0; }

    // No entry larger than this is read: a bound on what a damaged archive can ask for.
    static constexpr std::uint64_t kMaxEntrySize = std::uint64_t{1} << 30;

    // The AES entries' derived keys; a reader given another's shares its keys.
    const std::shared_ptr<QVAesKeyCache>& keyCache() const { return keyCache_; }
    void useKeyCache(std::shared_ptr<QVAesKeyCache> keys);

    // Names that more than one entry holds, in archive order. Of each, only the
    // first entry is walked and read.
    const std::vector<std::string>& duplicateNames() const { return duplicateNamesInOrder_; }

    // The entries whose local headers do not hold the names the central
    // directory gives them, in archive order: a damaged archive. Opening one
    // fails as a bad archive. An archive whose local headers cannot be found
    // is not opened at all: "Unable to open the archive: its entries' local
    // headers cannot be found".
    std::vector<std::string> entriesNamedOtherwise();

private:
    friend class QVArchivePrefetcher;

    void open();
    bool isOpen() const { return openFile_ != nullptr || prefetched_ != nullptr; }
    void openLibraryEntry(const std::string& password);
    zip_file_t* openAesEntry(const zip_stat_t& stat, const std::string& password);
    void readAesEntry(std::vector<std::uint8_t>& data);
    bool takePrefetched(const std::string& password);
    void readPrefetched(std::vector<std::uint8_t>& data, const std::string& password);
    // A worker's part: opens and reads one planned entry, recording failures.
    void prefetchEntry(QVPrefetchedEntry& entry, const std::string& password);
    void indexEntryNames();
    bool isFirstOfItsName(const std::string& name, std::uint64_t index) const;
    std::string fileEntryFromPosition(const std::string& password, const char* errorPrefix);
    std::string nameAt(std::uint64_t index, const char* errorPrefix);
    std::uint64_t checkedEntrySize(zip_stat_t& stat);
    void readOpenEntry(std::vector<std::uint8_t>& data);
    void closeOpenEntry();

    zip_t* archive_ = nullptr;
    std::string currentEntryName_;
    zip_file_t* openFile_ = nullptr;
    std::uint64_t openIndex_ = 0;
    std::uint64_t position_ = 0;
    std::uint64_t entryCount_ = 0;
    std::uint64_t archiveSize_ = 0;
    std::string path_;
    std::unique_ptr<QVArchivePrefetcher> prefetcher_;
    std::shared_ptr<QVAesKeyCache> keyCache_;
    // The open entry's keys when it is AES-encrypted: its stored bytes are
    // then read as they are and decrypted here.
    struct AesEntry;
    std::unique_ptr<AesEntry> aesEntry_;
    // Where the entries lie, for the workers' positioned reads and the check
    // of each entry's local name; null when the archive is left to the zip library.
    std::shared_ptr<const QVArchiveDirectory> directory_;
    // The open entry when a worker opened it; its bytes when it read it too.
    std::unique_ptr<QVPrefetchedEntry> prefetched_;
    std::unordered_map<std::string, std::uint64_t> firstEntryOfName_;
    std::unordered_set<std::string> duplicateNames_;
    std::vector<std::string> duplicateNamesInOrder_;
};
