#include "model/QVArchiveReader.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "model/QVAesEntryCipher.h"
#include "model/QVArchiveDirectory.h"

namespace {

constexpr std::size_t kChunkSize = 16384;
const char* suffixFor(int zipError) {
    switch (zipError) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return " Error P17";
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_ZLIB:
    case ZIP_ER_CRC:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_EOF:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return " Bad archive";
    case ZIP_ER_INVAL:
        return " Invalid parameter";
    default:
        return " Unknown error";
    }
}

[[noreturn]] void raiseBadArchive(const char* prefix) {
    throw std::runtime_error(std::string(prefix) + suffixFor(ZIP_ER_INCONS));
}

// File-system failures carry their system error number; every other library
// error becomes the prefix followed by the suffix that names it.
[[noreturn]] void raiseArchiveError(const char* prefix, zip_error_t* error) {
    int zipError = zip_error_code_zip(error);
    int systemError = zip_error_code_system(error);
    if (zip_error_system_type(error) == ZIP_ET_SYS && systemError != 0)
        throw std::system_error(systemError, std::generic_category(), prefix);
    throw std::runtime_error(std::string(prefix) + suffixFor(zipError));
}

// libzip's own words for what it found wrong with an archive.
class LibzipCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "libzip"; }
    std::string message(int zipError) const override {
        zip_error_t error;
        zip_error_init_with_code(&error, zipError);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return text;
    }
};

const std::error_category& libzipCategory() {
    static const LibzipCategory category;
    return category;
}

// A file-system failure carries its system error number; anything libzip
// refuses in an existing file is told in libzip's own words.
[[noreturn]] void raiseCannotOpenArchive(int zipError, int lastErrno) {
    const bool fileSystem = zipError == ZIP_ER_OPEN || zipError == ZIP_ER_READ || zipError == ZIP_ER_SEEK;
    std::error_code code(zipError, libzipCategory());
    if (zipError == ZIP_ER_NOENT)
        code = std::make_error_code(std::errc::no_such_file_or_directory);
    else if (zipError == ZIP_ER_MEMORY)
        code = std::make_error_code(std::errc::not_enough_memory);
    else if (fileSystem && lastErrno != 0)
        code = std::error_code(lastErrno, std::generic_category());
    throw std::system_error(code, "Unable to open the archive");
}

// Reads until `size` bytes are in or the entry ends; negative on failure.
zip_int64_t readUpTo(zip_file_t* file, std::uint8_t* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const zip_int64_t n = zip_fread(file, out + done, size - done);
        if (n < 0) return n;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<zip_int64_t>(done);
}

bool isFolderOrUnnamed(const std::string& name) { return name.empty() || name.back() == '/'; }

// The kinds of entry a data archive holds. Others are refused before the library
// opens them: some of its failure paths for unusual methods lose memory.
bool isSupportedKind(const zip_stat_t& stat) {
    const zip_uint64_t needed = ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    if ((stat.valid & needed) != needed) return false;
    bool compression = stat.comp_method == ZIP_CM_STORE || stat.comp_method == ZIP_CM_DEFLATE;
    bool encryption = stat.encryption_method == ZIP_EM_NONE || stat.encryption_method == ZIP_EM_TRAD_PKWARE ||
                      stat.encryption_method == ZIP_EM_AES_128 || stat.encryption_method == ZIP_EM_AES_192 ||
                      stat.encryption_method == ZIP_EM_AES_256;
    return compression && encryption;
}

}  // namespace

struct QVArchiveReader::AesEntry {
    QVAesEntryKeys keys;
    // The salt and verifier before the encrypted data, read at the open.
    std::size_t headerSize = 0;
};

QVArchiveReader::QVArchiveReader(const std::string& path)
    : path_(path), keyCache_(std::make_shared<QVAesKeyCache>()) {
    open();
    directory_ = QVArchiveDirectory::read(path_, archive_);
    // Without it no entry's local name could be checked, and an entry renamed
    // in a damaged directory would pass unseen.
    if (!directory_) {
        zip_discard(archive_);
        throw std::system_error(std::error_code(ZIP_ER_INCONS, libzipCategory()),
                                "Unable to open the archive: its entries' local headers cannot be found");
    }
}

QVArchiveReader::QVArchiveReader(const std::string& path, std::shared_ptr<const QVArchiveDirectory> directory)
    : path_(path), keyCache_(std::make_shared<QVAesKeyCache>()), directory_(std::move(directory)) {
    open();
}

void QVArchiveReader::open() {
    const std::string& path = path_;
    std::error_code statusError;
    if (std::filesystem::is_directory(path, statusError))
        throw std::system_error(std::make_error_code(std::errc::is_a_directory), "Unable to open the archive");
    std::error_code sizeError;
    auto size = std::filesystem::file_size(path, sizeError);
    // An empty file holds no end-of-archive record, so it is no zip archive.
    if (!sizeError && size == 0) raiseCannotOpenArchive(ZIP_ER_NOZIP, 0);
    archiveSize_ = sizeError ? kMaxEntrySize : size;

    errno = 0;
    int zipError = ZIP_ER_OK;
    archive_ = zip_open(path.c_str(), ZIP_RDONLY, &zipError);
    if (archive_ == nullptr) raiseCannotOpenArchive(zipError, errno);
    zip_int64_t count = zip_get_num_entries(archive_, 0);
    entryCount_ = count > 0 ? static_cast<std::uint64_t>(count) : 0;
    indexEntryNames();
}

// One rule for a name the archive holds more than once: its first entry, for
// the walk and for reading by name alike.
void QVArchiveReader::indexEntryNames() {
    for (std::uint64_t index = 0; index < entryCount_; ++index) {
        const char* name = zip_get_name(archive_, index, ZIP_FL_ENC_RAW);
        if (name == nullptr || isFolderOrUnnamed(name)) continue;
        if (!firstEntryOfName_.emplace(name, index).second && duplicateNames_.insert(name).second)
            duplicateNamesInOrder_.push_back(name);
    }
}

QVArchiveReader::~QVArchiveReader() {
    stopPrefetching();
    closeOpenEntry();
    zip_discard(archive_);
}

std::string QVArchiveReader::currentEntryName() {
    return nameAt(position_, "Unable to locate the file:");
}

std::string QVArchiveReader::nameAt(std::uint64_t index, const char* errorPrefix) {
    if (index >= entryCount_) return {};
    const char* name = zip_get_name(archive_, index, ZIP_FL_ENC_RAW);
    if (name == nullptr) raiseArchiveError(errorPrefix, zip_get_error(archive_));
    return name;
}

void QVArchiveReader::openCurrentEntry(const std::string& password) {
    closeOpenEntry();
    std::string name = currentEntryName();
    if (!takePrefetched(password)) openLibraryEntry(password);
    openIndex_ = position_;
    currentEntryName_ = name;
}

void QVArchiveReader::openLibraryEntry(const std::string& password) {
    constexpr const char* prefix = "Unable to open a file:";
    zip_error_clear(archive_);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, position_, 0, &stat) != 0) raiseArchiveError(prefix, zip_get_error(archive_));
    if (!isSupportedKind(stat)) raiseBadArchive(prefix);
    if (directory_ && !directory_->localNameAgrees(position_)) raiseBadArchive(prefix);
    if (!password.empty() && QVArchiveDirectory::aesKeySize(stat.encryption_method) != 0) {
        openFile_ = openAesEntry(stat, password);
        return;
    }
    zip_file_t* file = password.empty()
                           ? zip_fopen_index(archive_, position_, 0)
                           : zip_fopen_index_encrypted(archive_, position_, 0, password.c_str());
    if (file == nullptr) raiseArchiveError(prefix, zip_get_error(archive_));
    openFile_ = file;
}

// The stored bytes are read as they are: the keys come from the shared cache,
// so an entry opened again derives them no more.
zip_file_t* QVArchiveReader::openAesEntry(const zip_stat_t& stat, const std::string& password) {
    constexpr const char* prefix = "Unable to open a file:";
    zip_file_t* file = zip_fopen_index(archive_, position_, ZIP_FL_ENCRYPTED);
    if (file == nullptr) raiseArchiveError(prefix, zip_get_error(archive_));
    const std::size_t keySize = QVArchiveDirectory::aesKeySize(stat.encryption_method);
    auto entry = std::make_unique<AesEntry>();
    entry->headerSize = QVAesEntryCipher::saltSize(keySize) + QVAesEntryCipher::kVerifierSize;
    try {
        std::uint8_t header[32 + QVAesEntryCipher::kVerifierSize];
        const zip_int64_t n = readUpTo(file, header, entry->headerSize);
        if (n < 0) raiseArchiveError(prefix, zip_file_get_error(file));
        if (static_cast<std::size_t>(n) != entry->headerSize) raiseBadArchive(prefix);
        entry->keys = keyCache_->keysFor(position_, header, keySize, password);
        if (!std::equal(header + entry->headerSize - QVAesEntryCipher::kVerifierSize, header + entry->headerSize,
                        entry->keys.verifier))
            throw std::runtime_error(std::string(prefix) + suffixFor(ZIP_ER_WRONGPASSWD));
    } catch (...) {
        zip_fclose(file);
        throw;
    }
    aesEntry_ = std::move(entry);
    return file;
}

void QVArchiveReader::useKeyCache(std::shared_ptr<QVAesKeyCache> keys) {
    if (keys) keyCache_ = std::move(keys);
}

// The entry at the walk's position as a worker opened it, when it is the
// plan's next; its open's failure is thrown as the open's own.
bool QVArchiveReader::takePrefetched(const std::string& password) {
    if (!prefetcher_) return false;
    if (!prefetcher_->nextIs(position_) || !prefetcher_->opensWith(password)) {
        stopPrefetching();
        return false;
    }
    QVPrefetchedEntry entry;
    if (!prefetcher_->takeIfNotStarted(entry)) entry = prefetcher_->take();
    if (!entry.done) return false;
    if (entry.openError) std::rethrow_exception(entry.openError);
    prefetched_ = std::make_unique<QVPrefetchedEntry>(std::move(entry));
    return true;
}

bool QVArchiveReader::openEntry(const std::string& name, const std::string& password) {
    if (isOpen() && name == currentEntryName_) return true;
    closeOpenEntry();
    // The names are compared as stored, byte for byte; the library's own look-up
    // misses stored names that are not valid text.
    auto found = firstEntryOfName_.find(name);
    if (found == firstEntryOfName_.end()) return false;
    position_ = found->second;
    openCurrentEntry(password);
    return true;
}

std::string QVArchiveReader::firstEntry(const std::string& password) {
    position_ = 0;
    return fileEntryFromPosition(password, "Unable to locate the first file:");
}

std::string QVArchiveReader::nextEntry(const std::string& password) {
    if (position_ < entryCount_) ++position_;
    return fileEntryFromPosition(password, "Unable to locate the next file:");
}

std::string QVArchiveReader::fileEntryFromPosition(const std::string& password, const char* errorPrefix) {
    for (; position_ < entryCount_; ++position_) {
        // Unnamed entries are skipped too: an empty name would read as the end
        // of the list; so are the later entries of a name held more than once.
        const std::string name = nameAt(position_, errorPrefix);
        if (isFolderOrUnnamed(name) || !isFirstOfItsName(name, position_)) continue;
        openCurrentEntry(password);
        return currentEntryName_;
    }
    return {};
}

bool QVArchiveReader::isFirstOfItsName(const std::string& name, std::uint64_t index) const {
    auto found = firstEntryOfName_.find(name);
    return found != firstEntryOfName_.end() && found->second == index;
}

bool QVArchiveReader::readEntry(const std::string& name, std::vector<std::uint8_t>& data,
                                const std::string& password) {
    data.clear();
    if (!openEntry(name, password)) return false;
    // The entry is closed whatever happens, so a read that failed halfway never
    // passes for an open entry that is still at its start.
    try {
        if (prefetched_)
            readPrefetched(data, password);
        else
            readOpenEntry(data);
    } catch (...) {
        closeOpenEntry();
        data.clear();
        data.shrink_to_fit();
        throw;
    }
    closeOpenEntry();
    return true;
}

std::uint64_t QVArchiveReader::checkedEntrySize(zip_stat_t& stat) {
    constexpr const char* prefix = "Unable to read the file:";
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, openIndex_, 0, &stat) != 0) raiseArchiveError(prefix, zip_get_error(archive_));
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if ((stat.valid & needed) != needed) raiseBadArchive(prefix);

    // The sizes are the archive's word, not yet checked against the file.
    if (!QVArchiveDirectory::sizesAreBelievable(stat.comp_method != ZIP_CM_STORE, stat.comp_size, stat.size,
                                                archiveSize_))
        raiseBadArchive(prefix);
    return stat.size;
}

void QVArchiveReader::readOpenEntry(std::vector<std::uint8_t>& data) {
    if (aesEntry_) {
        readAesEntry(data);
        return;
    }
    constexpr const char* prefix = "Unable to read the file:";
    zip_stat_t stat;
    const std::uint64_t size = checkedEntrySize(stat);
    // The buffer grows as data arrives: a damaged entry declaring far more than
    // it holds must not cost its declared size before the read fails.
    data.clear();
    data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, kChunkSize)));

    std::uint64_t done = 0;
    while (done < size) {
        auto wanted = static_cast<zip_uint64_t>(std::min<std::uint64_t>(kChunkSize, size - done));
        data.resize(static_cast<std::size_t>(done + wanted));
        zip_int64_t n = zip_fread(openFile_, data.data() + done, wanted);
        if (n < 0) raiseArchiveError(prefix, zip_file_get_error(openFile_));
        if (n == 0) raiseBadArchive(prefix);  // shorter than the archive says
        done += static_cast<std::uint64_t>(n);
    }
    // Reading on to the end lets the library check the CRC or the AES code, and
    // proves the entry holds no more than its declared size.
    std::uint8_t probe = 0;
    zip_int64_t n = zip_fread(openFile_, &probe, 1);
    if (n < 0) raiseArchiveError(prefix, zip_file_get_error(openFile_));
    if (n > 0) raiseBadArchive(prefix);
}

// The whole stored rest is authenticated before anything is decrypted or
// inflated; every way it can be wrong is a bad archive.
void QVArchiveReader::readAesEntry(std::vector<std::uint8_t>& data) {
    constexpr const char* prefix = "Unable to read the file:";
    zip_stat_t stat;
    const std::uint64_t size = checkedEntrySize(stat);
    const std::uint64_t overhead = aesEntry_->headerSize + QVAesEntryCipher::kAuthenticationCodeSize;
    if (stat.comp_size < overhead) raiseBadArchive(prefix);
    const std::uint64_t rest = stat.comp_size - aesEntry_->headerSize;

    std::vector<std::uint8_t> stored;
    stored.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(rest, kChunkSize)));
    for (std::uint64_t done = 0; done < rest;) {
        auto wanted = static_cast<zip_uint64_t>(std::min<std::uint64_t>(kChunkSize, rest - done));
        stored.resize(static_cast<std::size_t>(done + wanted));
        zip_int64_t n = zip_fread(openFile_, stored.data() + done, wanted);
        if (n < 0) raiseArchiveError(prefix, zip_file_get_error(openFile_));
        if (n == 0) raiseBadArchive(prefix);
        done += static_cast<std::uint64_t>(n);
    }
    const bool checksCrc = (stat.valid & ZIP_STAT_CRC) && QVArchiveDirectory::aesEntryCarriesCrc(archive_, openIndex_);
    const std::uint32_t crc = stat.crc;
    if (!QVArchiveDirectory::decode(stored, &aesEntry_->keys, stat.comp_method == ZIP_CM_DEFLATE, size,
                                    checksCrc ? &crc : nullptr, data))
        raiseBadArchive(prefix);
}

void QVArchiveReader::readPrefetched(std::vector<std::uint8_t>& data, const std::string& password) {
    if (prefetched_->planned.read) {
        if (prefetched_->readError) std::rethrow_exception(prefetched_->readError);
        data = std::move(prefetched_->data);
        return;
    }
    // Opened ahead only for the walk; the library opens it again for reading.
    prefetched_.reset();
    position_ = openIndex_;
    openLibraryEntry(password);
    readOpenEntry(data);
}

void QVArchiveReader::prefetchEntry(QVPrefetchedEntry& entry, const std::string& password) {
    position_ = entry.planned.index;
    try {
        openLibraryEntry(password);
    } catch (...) {
        entry.openError = std::current_exception();
        entry.done = true;
        return;
    }
    openIndex_ = position_;
    if (entry.planned.read) {
        try {
            readOpenEntry(entry.data);
        } catch (...) {
            entry.readError = std::current_exception();
            entry.data = {};
        }
    }
    closeOpenEntry();
    entry.done = true;
}

std::vector<std::string> QVArchiveReader::entriesNamedOtherwise() {
    std::vector<std::string> names;
    if (!directory_) return names;
    for (std::uint64_t index : directory_->entriesWithOtherLocalNames())
        names.push_back(nameAt(index, "Unable to locate the file:"));
    return names;
}

std::vector<std::string> QVArchiveReader::entryNames() {
    std::vector<std::string> names;
    names.reserve(entryCount_);
    for (std::uint64_t index = 0; index < entryCount_; ++index) names.push_back(nameAt(index, "Unable to locate the file:"));
    return names;
}

void QVArchiveReader::prefetch(std::vector<QVPlannedEntry> plan, std::function<std::string()> password) {
    stopPrefetching();
    // What is open now was opened without the plan; it is opened again when read.
    closeOpenEntry();
    if (plan.empty()) return;
    prefetcher_ =
        std::make_unique<QVArchivePrefetcher>(path_, std::move(plan), std::move(password), keyCache_, directory_);
}

void QVArchiveReader::stopPrefetching() { prefetcher_.reset(); }

void QVArchiveReader::closeOpenEntry() {
    prefetched_.reset();
    aesEntry_.reset();
    if (openFile_ != nullptr) zip_fclose(openFile_);  // its result tells nothing the reads did not
    openFile_ = nullptr;
    currentEntryName_.clear();
}
