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

#include "model/QVAesEntryCipher.h"
#include "model/QVArchiveReader.h"

namespace {

constexpr std::size_t kChunkSize = 16384;
// The largest AES salt (of a 256-bit key) and the password verifier.
constexpr std::size_t kMaxAesHeaderSize = 16 + 2;

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kMaxCommentSize = 0xFFFF;
// A central directory beyond this is not read here; the library's handles serve.
constexpr std::uint64_t kMaxCentralDirectorySize = std::uint64_t{1} << 28;

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) { return std::uint32_t(u16(p)) | std::uint32_t(u16(p + 2)) << 16; }

// Extra fields that fill their block exactly, as a well-formed header has them.
bool extraFieldsFit(const std::uint8_t* fields, std::size_t size) {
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
    if (deflated.size() > std::numeric_limits<uInt>::max()) return false;
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(deflated.data());
    stream.avail_in = static_cast<uInt>(deflated.size());
    data.clear();
    data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, kChunkSize)));
    std::uint64_t done = 0;
    int result = Z_OK;
    while (done < size && result == Z_OK) {
        const auto wanted = static_cast<uInt>(std::min<std::uint64_t>(kChunkSize, size - done));
        data.resize(static_cast<std::size_t>(done + wanted));
        stream.next_out = data.data() + done;
        stream.avail_out = wanted;
        result = inflate(&stream, Z_NO_FLUSH);
        done += wanted - stream.avail_out;
    }
    data.resize(static_cast<std::size_t>(done));
    if (done == size && result == Z_OK) {
        // All declared bytes are out: the stream must end here.
        std::uint8_t probe = 0;
        stream.next_out = &probe;
        stream.avail_out = 1;
        result = inflate(&stream, Z_NO_FLUSH);
        if (stream.avail_out == 0) result = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    return done == size && result == Z_STREAM_END;
}

}  // namespace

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
    constexpr zip_uint16_t kAesExtraField = 0x9901;
    zip_uint16_t length = 0;
    const zip_uint8_t* field = zip_file_extra_field_get_by_id(archive, index, kAesExtraField, 0, &length, ZIP_FL_CENTRAL);
    return field != nullptr && length >= 2 && u16(field) == 1;
}

bool QVArchiveDirectory::sizesAreBelievable(bool deflated, std::uint64_t compressedSize, std::uint64_t size,
                                            std::uint64_t archiveSize) {
    constexpr std::uint64_t kMaxDeflateRatio = 1032;
    if (compressedSize > archiveSize) return false;
    const std::uint64_t limit = deflated ? compressedSize * kMaxDeflateRatio + kMaxDeflateRatio : compressedSize;
    return size <= limit && size <= QVArchiveReader::kMaxEntrySize;
}

std::unique_ptr<QVArchiveDirectory> QVArchiveDirectory::read(const std::string& path, zip_t* archive) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return nullptr;
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        return nullptr;
    }
    std::unique_ptr<QVArchiveDirectory> directory(new QVArchiveDirectory(file, std::uint64_t(status.st_size)));
    if (!directory->readCentralDirectory(archive)) return nullptr;
    return directory;
}

QVArchiveDirectory::~QVArchiveDirectory() { ::close(file_); }

bool QVArchiveDirectory::readAt(std::uint64_t offset, std::uint8_t* out, std::size_t size) const {
    if (offset > fileSize_ || size > fileSize_ - offset) return false;
    while (size > 0) {
        const ssize_t n = ::pread(file_, out, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        offset += std::uint64_t(n);
        size -= std::size_t(n);
    }
    return true;
}

// Finds the end record from the file's end, as the library does, then reads
// every central header; each must name the entry the library has at its index.
bool QVArchiveDirectory::readCentralDirectory(zip_t* archive) {
    const zip_int64_t libraryCount = zip_get_num_entries(archive, 0);
    if (libraryCount < 0 || fileSize_ < kEndSize) return false;
    const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_, kEndSize + kMaxCommentSize));
    std::vector<std::uint8_t> tail(tailSize);
    const std::uint64_t tailStart = fileSize_ - tailSize;
    if (!readAt(tailStart, tail.data(), tailSize)) return false;
    // The last end record whose comment reaches exactly to the file's end.
    std::size_t end = tailSize - kEndSize;
    while (u32(&tail[end]) != kEndSignature || u16(&tail[end + 20]) != tailSize - end - kEndSize) {
        if (end == 0) return false;
        --end;
    }
    const std::uint8_t* record = &tail[end];
    // Zip64 archives and archives on several disks are left to the library.
    if (end >= kZip64LocatorSize && u32(record - kZip64LocatorSize) == kZip64LocatorSignature) return false;
    if (u16(record + 4) != 0 || u16(record + 6) != 0 || u16(record + 8) != u16(record + 10)) return false;
    const std::uint64_t count = u16(record + 10);
    const std::uint64_t size = u32(record + 12);
    const std::uint64_t offset = u32(record + 16);
    if (count != std::uint64_t(libraryCount) || size > kMaxCentralDirectorySize || offset + size > tailStart + end)
        return false;

    std::vector<std::uint8_t> central(static_cast<std::size_t>(size));
    if (!readAt(offset, central.data(), central.size())) return false;
    entries_.resize(count);
    std::size_t at = 0;
    for (std::uint64_t index = 0; index < count; ++index) {
        if (central.size() - at < kCentralHeaderSize) return false;
        const std::uint8_t* header = &central[at];
        if (u32(header) != kCentralHeaderSignature) return false;
        const std::size_t nameSize = u16(header + 28);
        const std::size_t recordSize = kCentralHeaderSize + nameSize + u16(header + 30) + u16(header + 32);
        if (central.size() - at < recordSize) return false;
        const char* name = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        if (name == nullptr || std::strlen(name) != nameSize ||
            std::memcmp(name, header + kCentralHeaderSize, nameSize) != 0)
            return false;
        const std::uint32_t localOffset = u32(header + 42);
        if (localOffset == 0xFFFFFFFF || u16(header + 34) != 0) return false;
        Entry& entry = entries_[index];
        entry.headerOffset = localOffset;
        entry.localNameAgrees = localHeaderNames(localOffset, header + kCentralHeaderSize, nameSize);
        entry.readable =
            entry.localNameAgrees && describe(archive, index, entry) && entry.compressedSize == u32(header + 20);
        at += recordSize;
    }
    return true;
}

bool QVArchiveDirectory::localHeaderNames(std::uint64_t offset, const std::uint8_t* name, std::size_t nameSize) const {
    std::vector<std::uint8_t> header(kLocalHeaderSize + nameSize);
    return readAt(offset, header.data(), header.size()) && u32(header.data()) == kLocalHeaderSignature &&
           u16(&header[26]) == nameSize && std::equal(name, name + nameSize, header.begin() + kLocalHeaderSize);
}

bool QVArchiveDirectory::localNameAgrees(std::uint64_t index) const {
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
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    if ((stat.valid & needed) != needed) return false;
    if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE) return false;
    entry.aesKeySize = aesKeySize(stat.encryption_method);
    if (stat.encryption_method != ZIP_EM_NONE && entry.aesKeySize == 0) return false;
    entry.deflated = stat.comp_method == ZIP_CM_DEFLATE;
    entry.compressedSize = stat.comp_size;
    entry.size = stat.size;
    if (!sizesAreBelievable(entry.deflated, stat.comp_size, stat.size, fileSize_)) return false;
    entry.crc = stat.crc;
    entry.checksCrc = (stat.valid & ZIP_STAT_CRC) && (entry.aesKeySize == 0 || aesEntryCarriesCrc(archive, index));
    return true;
}

std::uint64_t QVArchiveDirectory::dataStart(const Entry& entry) const {
    std::uint8_t header[kLocalHeaderSize];
    if (!readAt(entry.headerOffset, header, sizeof header) || u32(header) != kLocalHeaderSignature) return 0;
    const std::size_t nameSize = u16(header + 26);
    const std::size_t extraSize = u16(header + 28);
    if (extraSize > 0) {
        std::vector<std::uint8_t> extra(extraSize);
        if (!readAt(entry.headerOffset + kLocalHeaderSize + nameSize, extra.data(), extraSize) ||
            !extraFieldsFit(extra.data(), extraSize))
            return 0;
    }
    const std::uint64_t start = entry.headerOffset + kLocalHeaderSize + nameSize + extraSize;
    if (start > fileSize_ || entry.compressedSize > fileSize_ - start) return 0;
    return start;
}

bool QVArchiveDirectory::readAesHeader(const Entry& entry, std::uint64_t start, std::uint8_t* header,
                                       std::size_t& size) const {
    size = QVAesEntryCipher::saltSize(entry.aesKeySize) + QVAesEntryCipher::kVerifierSize;
    return entry.compressedSize >= size && readAt(start, header, size);
}

void QVArchiveDirectory::deriveKeysAhead(std::uint64_t index, const std::string& password, QVAesKeyCache& keys) const {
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
    if (!stored.readable || (stored.aesKeySize != 0 && password.empty())) return false;
    const std::uint64_t start = dataStart(stored);
    if (start == 0) return false;

    QVAesEntryKeys entryKeys;
    std::size_t headerSize = 0;
    if (stored.aesKeySize != 0) {
        std::uint8_t header[kMaxAesHeaderSize];
        if (!readAesHeader(stored, start, header, headerSize)) return false;
        entryKeys = keys.keysFor(entry.planned.index, header, stored.aesKeySize, password);
        if (!std::equal(header + headerSize - QVAesEntryCipher::kVerifierSize, header + headerSize, entryKeys.verifier))
            return false;
    }
    std::vector<std::uint8_t> data;
    if (entry.planned.read) {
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
        if (stored.size() < QVAesEntryCipher::kAuthenticationCodeSize) return false;
        const std::size_t encryptedSize = stored.size() - QVAesEntryCipher::kAuthenticationCodeSize;
        if (!QVAesEntryCipher::authenticates(*keys, stored.data(), encryptedSize, stored.data() + encryptedSize) ||
            !QVAesEntryCipher::decrypt(*keys, stored.data(), encryptedSize))
            return false;
        stored.resize(encryptedSize);
    }
    if (!deflated) {
        if (stored.size() != size) return false;
        data.swap(stored);
    } else if (!inflateExactly(stored, size, data)) {
        return false;
    }
    return !crc || crc32(0, data.data(), static_cast<uInt>(data.size())) == *crc;
}
