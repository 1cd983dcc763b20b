/*
 * Finds where each archive entry's stored bytes lie by parsing the end record and central
 * directory itself, and reads those bytes with positioned reads of one file descriptor. `read`
 * opens and checks the file. `readCentralDirectory` then tries every end record in the file's tail
 * through `readDirectoryOf`, demands that all candidates agreeing with the zip library also agree
 * with each other, and fills `entries_` from the result and from `describe`. `readAhead` and
 * `deriveKeysAhead` find the data through `dataStart` and read the AES salt and verifier. `decode`
 * then authenticates, decrypts, inflates and checks the CRC. After `read` returns, the reading
 * methods only read `file_`, `fileSize_` and `entries_`.
 */
#include "model/QVArchiveDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

#include "model/QVAesEntryCipher.h"
#include "model/QVArchiveReader.h"

namespace {

// Output grows by at most this much per step, so a false declared size sets aside no more than one
// chunk before real bytes arrive.
constexpr std::size_t kChunkSize = 16384;
// The largest AES salt (of a 256-bit key) and the password verifier.
constexpr std::size_t kMaxAesHeaderSize = 16 + 2;

// Record signatures as they read little-endian from the first four bytes of each zip record.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
// Fixed parts of each record, before its variable name, extra and comment fields.
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kZip64LocatorSize = 20;
// An end record's comment length is 16 bits, so the end record, and a Zip64 locator before it, lie
// within the last 20 + 22 + 0xFFFF bytes.
constexpr std::size_t kMaxCommentSize = 0xFFFF;

// Zip stores integers little-endian: bytes 0x34 0x12 give 0x1234.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) { return std::uint32_t(u16(p)) | std::uint32_t(u16(p + 2)) << 16; }

// Extra fields that fill their block exactly, as a well-formed header has them.
bool extraFieldsFit(const std::uint8_t* fields, std::size_t size) {
    // Each field is a 2-byte id, a 2-byte length and its data: a 10-byte block with one field of
    // length 6 uses 4 + 6 = 10 and ends at 0; 1 to 3 leftover bytes fail.
    while (size >= 4) {
        const std::size_t length = 4 + std::size_t(u16(fields + 2));
        if (length > size) return false;
        fields += length;
        size -= length;
    }
    return size == 0;
}

// Inflates exactly `size` bytes, growing the buffer as they arrive; false when
// the stream is damaged or ends anywhere else.
bool inflateExactly(const std::vector<std::uint8_t>& deflated, std::uint64_t size, std::vector<std::uint8_t>& data) {
    // `avail_in` is a `uInt`, so input larger than it can hold is declined rather than fed in
    // part.
    if (deflated.size() > std::numeric_limits<uInt>::max()) return false;
    z_stream stream{};
    // Negative window bits select raw deflate with no zlib header, as zip entries store it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(deflated.data());
    stream.avail_in = static_cast<uInt>(deflated.size());
    data.clear();
    // The declared size is not trusted, so at most one chunk is reserved up front.
    data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, kChunkSize)));
    std::uint64_t done = 0;
    int result = Z_OK;
    // Stops at the declared size or at any result but `Z_OK`, such as an early end, damage or
    // exhausted input. A size of 40000 takes chunks of 16384, 16384 and 7232.
    while (done < size && result == Z_OK) {
        const auto wanted = static_cast<uInt>(std::min<std::uint64_t>(kChunkSize, size - done));
        data.resize(static_cast<std::size_t>(done + wanted));
        stream.next_out = data.data() + done;
        stream.avail_out = wanted;
        result = inflate(&stream, Z_NO_FLUSH);
        done += wanted - stream.avail_out;
    }
    // Drops the unfilled part of the last chunk when the stream stopped early.
    data.resize(static_cast<std::size_t>(done));
    // A stream that reached `size` without signalling its end gets one more call. That call must
    // end it with no output, and a byte written there means more data than declared.
    if (done == size && result == Z_OK) {
        // All declared bytes are out: the stream must end here.
        std::uint8_t probe = 0;
        stream.next_out = &probe;
        stream.avail_out = 1;
        result = inflate(&stream, Z_NO_FLUSH);
        if (stream.avail_out == 0) result = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    // Both conditions are needed: the right count with a stream still open fails, and so does an
    // early end.
    return done == size && result == Z_STREAM_END;
}

}  // namespace

// Key lengths in bytes for 128-, 192- and 256-bit keys.
std::size_t QVArchiveDirectory::aesKeySize(std::uint16_t encryptionMethod) {
    switch (encryptionMethod) {
    case ZIP_EM_AES_128: return 16;
    case ZIP_EM_AES_192: return 24;
    case ZIP_EM_AES_256: return 32;
    default: return 0;
    }
}

// Version 1 entries carry the CRC of their data; version 2 ones rely on the
// authentication code alone.
bool QVArchiveDirectory::aesEntryCarriesCrc(zip_t* archive, std::uint64_t index) {
    // The WinZip AES extra field, read from the central header; its first two bytes hold the
    // vendor version.
    constexpr zip_uint16_t kAesExtraField = 0x9901;
    zip_uint16_t length = 0;
    const zip_uint8_t* field = zip_file_extra_field_get_by_id(archive, index, kAesExtraField, 0, &length, ZIP_FL_CENTRAL);
    // A missing or short field counts as not carrying a CRC, so no CRC is checked.
    return field != nullptr && length >= 2 && u16(field) == 1;
}

bool QVArchiveDirectory::sizesAreBelievable(bool deflated, std::uint64_t compressedSize, std::uint64_t size,
                                            std::uint64_t archiveSize) {
    // The constant term lets tiny inputs expand: a compressed size of 0 allows 1032 bytes, and 10
    // allows 11352.
    constexpr std::uint64_t kMaxDeflateRatio = 1032;
    if (compressedSize > archiveSize) return false;
    const std::uint64_t limit = deflated ? compressedSize * kMaxDeflateRatio + kMaxDeflateRatio : compressedSize;
    return size <= limit && size <= QVArchiveReader::kMaxEntrySize;
}

std::unique_ptr<QVArchiveDirectory> QVArchiveDirectory::read(const std::string& path, zip_t* archive) {
    // `O_CLOEXEC` keeps the descriptor out of any child process.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return nullptr;
    struct stat status {};
    // Only a regular file has an `st_size` that bounds every later read.
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        return nullptr;
    }
    // From here on, the object owns `file`, and its destructor closes it. Every bounds check later
    // uses this size, fixed at open.
    std::unique_ptr<QVArchiveDirectory> directory(new QVArchiveDirectory(file, std::uint64_t(status.st_size)));
    // Returning null destroys the object, which closes the descriptor.
    if (!directory->readCentralDirectory(archive)) return nullptr;
    return directory;
}

QVArchiveDirectory::~QVArchiveDirectory() { ::close(file_); }

bool QVArchiveDirectory::readAt(std::uint64_t offset, std::uint8_t* out, std::size_t size) const {
    // Written as a subtraction so that `offset + size` cannot overflow.
    if (offset > fileSize_ || size > fileSize_ - offset) return false;
    while (size > 0) {
        const ssize_t n = ::pread(file_, out, size, static_cast<off_t>(offset));
        // Short reads continue the loop and interrupted reads are retried. A zero-byte read means
        // the file ended early, so the read fails.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        offset += std::uint64_t(n);
        size -= std::size_t(n);
    }
    return true;
}

namespace {

std::uint64_t u64(const std::uint8_t* p) { return std::uint64_t(u32(p)) | std::uint64_t(u32(p + 4)) << 32; }

constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::uint16_t kZip64ExtraField = 0x0001;

// Whether the library's name of an entry is the one its central header
// holds: the library's name ends at the header's first NUL byte.
bool sameName(const char* libraryName, const std::uint8_t* stored, std::size_t storedSize) {
    // Counts only up to the first NUL byte: a stored "a\0b" of size 3 compares as the single byte
    // "a".
    const std::size_t size = static_cast<std::size_t>(std::find(stored, stored + storedSize, 0) - stored);
    return libraryName != nullptr && std::strlen(libraryName) == size && std::memcmp(libraryName, stored, size) == 0;
}

// Replaces the sizes and offset that a Zip64 central header sets to all ones
// by the values of its Zip64 extra field, in the field's order, as the library
// does; false when they are not there.
bool readZip64Fields(const std::uint8_t* fields, std::size_t size, std::uint64_t& uncompressed,
                     std::uint64_t& compressed, std::uint64_t& offset, std::uint32_t& disk) {
    // The order the Zip64 field stores them in; a value of all ones in the header marks each one
    // held there.
    std::uint64_t* const wide[] = {&uncompressed, &compressed, &offset};
    // No value is masked, so no Zip64 field is needed and the header's values stand.
    if (std::none_of(std::begin(wide), std::end(wide), [](const std::uint64_t* field) { return *field == 0xFFFFFFFF; }))
        return true;
    // Skips other fields by their lengths until the Zip64 id appears.
    while (size >= 4 && u16(fields) != kZip64ExtraField) {
        const std::size_t length = 4 + std::size_t(u16(fields + 2));
        if (length > size) return false;
        fields += length;
        size -= length;
    }
    // The Zip64 field's declared length must fit in what remains of the block.
    if (size < 4 || std::size_t(u16(fields + 2)) > size - 4) return false;
    const std::uint8_t* value = fields + 4;
    const std::uint8_t* const end = value + u16(fields + 2);
    // Masked values take the next 8 bytes in turn: with only the offset masked, the first 8 bytes
    // are the offset.
    for (std::uint64_t* field : wide) {
        if (*field != 0xFFFFFFFF) continue;
        if (end - value < 8) return false;
        *field = u64(value);
        value += 8;
    }
    // A masked disk number follows the 64-bit values as 4 bytes.
    if (disk == 0xFFFF) {
        if (end - value < 4) return false;
        disk = u32(value);
    }
    return true;
}

}  // namespace

// The library takes an end record from the archive's last 64 kB, where a
// comment may hold others and bytes may follow it; its Zip64 record when a
// locator stands before it. Every end record there whose directory holds the
// library's entries, by name and sizes, is read: they must all place the
// entries alike, or it is not known which the library follows.
bool QVArchiveDirectory::readCentralDirectory(zip_t* archive) {
    const zip_int64_t libraryCount = zip_get_num_entries(archive, 0);
    // A negative count is the library's error.
    if (libraryCount < 0 || fileSize_ < kEndSize) return false;
    // Up to 65577 bytes, or the whole file when it is smaller.
    const std::size_t tailSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_, kZip64LocatorSize + kEndSize + kMaxCommentSize));
    std::vector<std::uint8_t> tail(tailSize);
    const std::uint64_t tailStart = fileSize_ - tailSize;
    if (!readAt(tailStart, tail.data(), tailSize)) return false;
    std::optional<std::vector<CentralEntry>> found;
    // Every byte position is tried, since a comment may hold bytes that look like an end record.
    for (std::size_t end = 0; end + kEndSize <= tailSize; ++end) {
        if (u32(&tail[end]) != kEndSignature) continue;
        std::vector<CentralEntry> entries;
        // A locator sits exactly 20 bytes before its end record.
        const bool zip64 = end >= kZip64LocatorSize && u32(&tail[end - kZip64LocatorSize]) == kZip64LocatorSignature;
        // A candidate that does not parse or does not match the library is skipped, not treated as
        // an error.
        if (!readDirectoryOf(archive, std::uint64_t(libraryCount), &tail[end], zip64, tailStart + end, entries))
            continue;
        // Two fitting candidates that place entries differently leave it unknown which one the
        // library used.
        if (found && entries != *found) return false;
        found = std::move(entries);
    }
    if (!found) return false;

    // Indices match the library's, since `readDirectoryOf` matched names in index order.
    entries_.resize(found->size());
    for (std::size_t index = 0; index < found->size(); ++index) {
        const CentralEntry& central = (*found)[index];
        Entry& entry = entries_[index];
        entry.headerOffset = central.headerOffset;
        entry.localNameAgrees = localHeaderNames(central.headerOffset, central.name);
        // An entry said to start on another disk is left to the library.
        entry.readable = entry.localNameAgrees && central.disk == 0 && describe(archive, index, entry) &&
                         entry.compressedSize == central.compressedSize;
    }
    return true;
}

// The entries of the directory the end record at `position` gives, when it is
// one the library can have taken and it holds the library's entries.
bool QVArchiveDirectory::readDirectoryOf(zip_t* archive, std::uint64_t libraryCount, const std::uint8_t* record,
                                         bool zip64, std::uint64_t position, std::vector<CentralEntry>& entries) const {
    // The comment must end within the file. The scan already guarantees that `position + kEndSize`
    // is at most `fileSize_`.
    if (u16(record + 20) > fileSize_ - position - kEndSize) return false;  // a comment past the file's end
    std::uint64_t count = 0, size = 0, offset = 0;
    if (zip64) {
        // Locator bytes 8 to 15 hold the Zip64 end record's offset.
        const std::uint64_t zip64End = u64(record - kZip64LocatorSize + 8);
        const std::uint64_t locator = position - kZip64LocatorSize;
        std::uint8_t zip64Record[kZip64EndSize];
        // The Zip64 end record must lie wholly before its locator.
        if (zip64End > locator || locator - zip64End < kZip64EndSize ||
            !readAt(zip64End, zip64Record, sizeof zip64Record) || u32(zip64Record) != kZip64EndSignature)
            return false;
        // Both disk numbers must be 0, and the entries on this disk must equal the total: only
        // single-disk archives pass.
        if (u32(zip64Record + 16) != 0 || u32(zip64Record + 20) != 0 || u64(zip64Record + 24) != u64(zip64Record + 32))
            return false;
        count = u64(zip64Record + 32);
        size = u64(zip64Record + 40);
        offset = u64(zip64Record + 48);
    } else {
        // The same single-disk rule, with the classic record's 16-bit fields.
        if (u16(record + 4) != 0 || u16(record + 6) != 0 || u16(record + 8) != u16(record + 10)) return false;
        count = u16(record + 10);
        size = u32(record + 12);
        offset = u32(record + 16);
    }
    // The directory must end at or before the end record, which also bounds the allocation below
    // by the file size.
    if (count != libraryCount || offset > position || size > position - offset) return false;

    std::vector<std::uint8_t> directory(static_cast<std::size_t>(size));
    if (!readAt(offset, directory.data(), directory.size())) return false;
    entries.resize(static_cast<std::size_t>(count));
    std::size_t at = 0;
    for (std::uint64_t index = 0; index < count; ++index) {
        // Each header's fixed part, then its name, extra and comment, must fit in what remains of
        // the directory.
        if (directory.size() - at < kCentralHeaderSize) return false;
        const std::uint8_t* header = &directory[at];
        if (u32(header) != kCentralHeaderSignature) return false;
        const std::size_t nameSize = u16(header + 28);
        const std::size_t extraSize = u16(header + 30);
        const std::size_t recordSize = kCentralHeaderSize + nameSize + extraSize + u16(header + 32);
        if (directory.size() - at < recordSize) return false;
        const std::uint8_t* name = header + kCentralHeaderSize;
        // Raw names compared in index order tie each header to the library's entry of the same
        // index.
        if (!sameName(zip_get_name(archive, index, ZIP_FL_ENC_RAW), name, nameSize)) return false;
        CentralEntry& entry = entries[static_cast<std::size_t>(index)];
        // Kept only to compare with the library's size.
        std::uint64_t uncompressed = u32(header + 24);
        entry.compressedSize = u32(header + 20);
        entry.headerOffset = u32(header + 42);
        entry.disk = u16(header + 34);
        if (!readZip64Fields(name + nameSize, extraSize, uncompressed, entry.compressedSize, entry.headerOffset,
                             entry.disk))
            return false;
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Compares only fields the library marks valid. A failed stat does not reject the
        // directory here, though `describe` later makes such an entry unreadable.
        if (zip_stat_index(archive, index, 0, &stat) == 0 &&
            (((stat.valid & ZIP_STAT_SIZE) && stat.size != uncompressed) ||
             ((stat.valid & ZIP_STAT_COMP_SIZE) && stat.comp_size != entry.compressedSize)))
            return false;
        entry.name.assign(name, name + nameSize);
        at += recordSize;
    }
    return true;
}

bool QVArchiveDirectory::localHeaderNames(std::uint64_t offset, const std::vector<std::uint8_t>& name) const {
    std::vector<std::uint8_t> header(kLocalHeaderSize + name.size());
    // Reads exactly the expected name's length, so a local name of another length fails on the
    // length check.
    return readAt(offset, header.data(), header.size()) && u32(header.data()) == kLocalHeaderSignature &&
           u16(&header[26]) == name.size() && std::equal(name.begin(), name.end(), header.begin() + kLocalHeaderSize);
}

bool QVArchiveDirectory::localNameAgrees(std::uint64_t index) const {
    // An index past the end counts as not agreeing.
    return index < entries_.size() && entries_[index].localNameAgrees;
}

std::vector<std::uint64_t> QVArchiveDirectory::entriesWithOtherLocalNames() const {
    std::vector<std::uint64_t> found;
    for (std::uint64_t index = 0; index < entries_.size(); ++index)
        if (!entries_[index].localNameAgrees) found.push_back(index);
    return found;
}

// The entry's kind, sizes and checksum as the library has them; false for
// anything but a plain or AES entry, stored or deflated, of believable sizes.
bool QVArchiveDirectory::describe(zip_t* archive, std::uint64_t index, Entry& entry) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0) return false;
    // All four fields are needed to decide how to read the entry.
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    if ((stat.valid & needed) != needed) return false;
    if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE) return false;
    entry.aesKeySize = aesKeySize(stat.encryption_method);
    // Any encryption other than WinZip AES is declined.
    if (stat.encryption_method != ZIP_EM_NONE && entry.aesKeySize == 0) return false;
    entry.deflated = stat.comp_method == ZIP_CM_DEFLATE;
    entry.compressedSize = stat.comp_size;
    entry.size = stat.size;
    if (!sizesAreBelievable(entry.deflated, stat.comp_size, stat.size, fileSize_)) return false;
    entry.crc = stat.crc;
    // CRCs are checked for plain entries and for version 1 AES entries only.
    entry.checksCrc = (stat.valid & ZIP_STAT_CRC) && (entry.aesKeySize == 0 || aesEntryCarriesCrc(archive, index));
    return true;
}

std::uint64_t QVArchiveDirectory::dataStart(const Entry& entry) const {
    std::uint8_t header[kLocalHeaderSize];
    // 0 can mark failure because a real data start is at least 30 bytes past the header.
    if (!readAt(entry.headerOffset, header, sizeof header) || u32(header) != kLocalHeaderSignature) return 0;
    const std::size_t nameSize = u16(header + 26);
    const std::size_t extraSize = u16(header + 28);
    // Extra fields must fill their block exactly, or the data start is not trusted.
    if (extraSize > 0) {
        std::vector<std::uint8_t> extra(extraSize);
        if (!readAt(entry.headerOffset + kLocalHeaderSize + nameSize, extra.data(), extraSize) ||
            !extraFieldsFit(extra.data(), extraSize))
            return 0;
    }
    const std::uint64_t start = entry.headerOffset + kLocalHeaderSize + nameSize + extraSize;
    // The stored bytes must lie within the file, so `readAhead`'s read of them is in bounds.
    if (start > fileSize_ || entry.compressedSize > fileSize_ - start) return 0;
    return start;
}

bool QVArchiveDirectory::readAesHeader(const Entry& entry, std::uint64_t start, std::uint8_t* header,
                                       std::size_t& size) const {
    // `header` must hold `kMaxAesHeaderSize` bytes.
    size = QVAesEntryCipher::saltSize(entry.aesKeySize) + QVAesEntryCipher::kVerifierSize;
    // Requiring the compressed size to cover the header keeps `compressedSize - headerSize` in
    // `readAhead` from wrapping.
    return entry.compressedSize >= size && readAt(start, header, size);
}

void QVArchiveDirectory::deriveKeysAhead(std::uint64_t index, const std::string& password, QVAesKeyCache& keys) const {
    // No keys can be derived without a password.
    if (index >= entries_.size() || password.empty()) return;
    const Entry& stored = entries_[index];
    if (!stored.readable || stored.aesKeySize == 0) return;
    const std::uint64_t start = dataStart(stored);
    std::uint8_t header[kMaxAesHeaderSize];
    std::size_t headerSize = 0;
    if (start != 0 && readAesHeader(stored, start, header, headerSize))
        keys.keysFor(index, header, stored.aesKeySize, password);
}

bool QVArchiveDirectory::readAhead(QVPrefetchedEntry& entry, const std::string& password, QVAesKeyCache& keys) const {
    if (entry.planned.index >= entries_.size()) return false;
    const Entry& stored = entries_[entry.planned.index];
    // An AES entry with no password is left to the library, which reports it.
    if (!stored.readable || (stored.aesKeySize != 0 && password.empty())) return false;
    const std::uint64_t start = dataStart(stored);
    if (start == 0) return false;

    QVAesEntryKeys entryKeys;
    std::size_t headerSize = 0;
    if (stored.aesKeySize != 0) {
        std::uint8_t header[kMaxAesHeaderSize];
        if (!readAesHeader(stored, start, header, headerSize)) return false;
        entryKeys = keys.keysFor(entry.planned.index, header, stored.aesKeySize, password);
        // The verifier is the header's last bytes. A mismatch means a wrong password, and the
        // entry is declined so that the library reports it.
        if (!std::equal(header + headerSize - QVAesEntryCipher::kVerifierSize, header + headerSize, entryKeys.verifier))
            return false;
    }
    std::vector<std::uint8_t> data;
    // An entry planned only to be opened is done once its keys check out, with empty data.
    if (entry.planned.read) {
        // Salt and verifier are skipped here; the authentication code at the end is removed in
        // `decode`.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stored.compressedSize - headerSize));
        if (!readAt(start + headerSize, bytes.data(), bytes.size()) ||
            !decode(bytes, stored.aesKeySize != 0 ? &entryKeys : nullptr, stored.deflated, stored.size,
                    stored.checksCrc ? &stored.crc : nullptr, data))
            return false;
    }
    entry.done = true;
    entry.data = std::move(data);
    return true;
}

bool QVArchiveDirectory::decode(std::vector<std::uint8_t>& stored, const QVAesEntryKeys* keys, bool deflated,
                                std::uint64_t size, const std::uint32_t* crc, std::vector<std::uint8_t>& data) {
    if (keys) {
        // The authentication code covers the encrypted bytes, so it is checked before `decrypt`
        // changes them in place.
        if (stored.size() < QVAesEntryCipher::kAuthenticationCodeSize) return false;
        const std::size_t encryptedSize = stored.size() - QVAesEntryCipher::kAuthenticationCodeSize;
        if (!QVAesEntryCipher::authenticates(*keys, stored.data(), encryptedSize, stored.data() + encryptedSize) ||
            !QVAesEntryCipher::decrypt(*keys, stored.data(), encryptedSize))
            return false;
        // Drops the authentication code, leaving only the plaintext.
        stored.resize(encryptedSize);
    }
    if (!deflated) {
        // Stored data must be exactly the declared size.
        if (stored.size() != size) return false;
        // Hands over the buffer without a copy, leaving `stored` with `data`'s old contents.
        data.swap(stored);
    } else if (!inflateExactly(stored, size, data)) {
        return false;
    }
    // The CRC is computed over the whole output, starting from 0.
    return !crc || crc32(0, data.data(), static_cast<uInt>(data.size())) == *crc;
}
