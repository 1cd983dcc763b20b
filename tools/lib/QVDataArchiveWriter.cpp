/*
 * Writes the game data archive through libzip with per-entry compression and encryption, then can
 * rewrite the closed file's bytes into layouts libzip does not produce. readParts splits a written
 * archive into its entry region and whole central headers. Names are edited in place at equal
 * length, so no offset moves, and layOut rebuilds the directory and end records from those parts.
 * Both editing paths call write first and then read the finished file. They need the end record,
 * with no comment, in the file's last 22 bytes.
 */
#include "QVDataArchiveWriter.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

#include "model/QVArchivePassword.h"

namespace {

bool isEncrypted(QVEntryMethod method) {
    return method == QVEntryMethod::Traditional || method == QVEntryMethod::Aes256;
}

zip_uint16_t encryptionOf(QVEntryMethod method) {
    switch (method) {
    case QVEntryMethod::Traditional: return ZIP_EM_TRAD_PKWARE;
    case QVEntryMethod::Aes256: return ZIP_EM_AES_256;
    default: return ZIP_EM_NONE;
    }
}

// Closes the archive unwritten unless it was closed on purpose.
class OpenArchive {
public:
    explicit OpenArchive(const std::filesystem::path& path) {
        int error = ZIP_ER_OK;
        // ZIP_TRUNCATE makes the archive replace any existing file at the path instead of
        // extending it.
        archive_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (archive_ == nullptr) {
            zip_error_t details;
            zip_error_init_with_code(&details, error);
            std::string message = "Unable to create " + path.string() + ": " + zip_error_strerror(&details);
            zip_error_fini(&details);
            throw std::runtime_error(message);
        }
    }
    // libzip writes the file only in zip_close. If addEntry throws, discarding here writes
    // nothing.
    ~OpenArchive() {
        if (archive_ != nullptr) zip_discard(archive_);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    zip_t* get() const { return archive_; }

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(what + ": " + zip_strerror(archive_));
    }

    // archive_ is cleared only after zip_close succeeds. On failure, fail throws with the handle
    // still set, and libzip leaves that handle for the destructor to discard.
    void close() {
        if (zip_close(archive_) != 0) fail("Unable to write the archive");
        archive_ = nullptr;
    }

private:
    zip_t* archive_ = nullptr;
};

void addEntry(OpenArchive& archive, const QVDataEntry& entry, const std::string& password) {
    zip_t* za = archive.get();
    if (isFolderEntry(entry)) {
        if (zip_dir_add(za, entry.name.c_str(), ZIP_FL_ENC_GUESS) < 0) archive.fail("Unable to add " + entry.name);
        return;
    }
    // The bytes stay with the caller until the archive is closed.
    zip_source_t* source = zip_source_buffer(za, entry.bytes.data(), entry.bytes.size(), 0);
    if (source == nullptr) archive.fail("Unable to add " + entry.name);
    zip_int64_t index = zip_file_add(za, entry.name.c_str(), source, ZIP_FL_ENC_GUESS);
    // A source that zip_file_add did not accept is still the caller's to free.
    if (index < 0) {
        zip_source_free(source);
        archive.fail("Unable to add " + entry.name);
    }
    auto at = static_cast<zip_uint64_t>(index);
    // Every method except Stored is deflated, including both encrypted kinds.
    zip_int32_t compression = entry.method == QVEntryMethod::Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(za, at, compression, 0) != 0) archive.fail("Unable to compress " + entry.name);
    if (isEncrypted(entry.method) &&
        zip_file_set_encryption(za, at, encryptionOf(entry.method), password.c_str()) != 0)
        archive.fail("Unable to encrypt " + entry.name);
}

// A name of the same length that no entry has: its last characters become a counter.
std::string standInName(const std::string& name, std::set<std::string>& taken) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // Counter 0 leaves the name as it is, which is already in taken when the caller listed every
    // name. Each higher counter is written in base 36 over the name's last characters: for a.txt,
    // 1 gives a.tx1 and 36 gives a.t10. Each accepted name joins taken, so the next repeat gets a
    // different one.
    for (unsigned counter = 0;; ++counter) {
        std::string candidate = name;
        unsigned rest = counter;
        for (std::size_t i = candidate.size(); i-- > 0 && rest > 0; rest /= 36) candidate[i] = kDigits[rest % 36];
        if (rest == 0 && taken.insert(candidate).second) return candidate;
        // A remainder means the counter needs more digits than the name has characters.
        if (rest != 0) throw std::invalid_argument("Too many entries named " + name);
    }
}

using Bytes = std::vector<std::uint8_t>;

// Builds the value from the highest byte down, so the first byte is least significant. Reading
// past the end throws as a layout error.
std::uint64_t readLittle(const Bytes& bytes, std::size_t at, int size) {
    if (at + size > bytes.size()) throw std::runtime_error("Unexpected archive layout");
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

void setLittle(Bytes& bytes, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> 8 * i);
}

void putLittle(Bytes& bytes, std::uint64_t value, int size) {
    bytes.resize(bytes.size() + size);
    setLittle(bytes, bytes.size() - size, value, size);
}

// Fixed sizes of a ZIP central directory header, a local file header and an end of central
// directory record.
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kEndSize = 22;

// An archive as the zip library writes it: the entries' local headers and
// data, then the central directory and an end record without a comment.
struct ArchiveParts {
    // All bytes before the central directory: local headers and entry data. layOut copies them
    // unchanged.
    Bytes entries;
    std::vector<Bytes> centralHeaders;  // each whole: fixed part, name, extra field, comment

    static std::string nameOf(const Bytes& header) {
        // The name length sits at offset 28 of a central header, and the name follows its 46 fixed
        // bytes.
        const auto size = static_cast<std::size_t>(readLittle(header, 28, 2));
        return std::string(header.begin() + kCentralHeaderSize, header.begin() + kCentralHeaderSize + size);
    }

    // Writes `to` over the name `from` at `at`, in the central header or in the
    // local one, and fails when `from` is not there.
    static void replaceName(Bytes& bytes, std::size_t at, const std::string& from, const std::string& to) {
        // Equal lengths keep every later offset and size in both headers valid, so a rename
        // touches no other field.
        if (to.size() != from.size() || at + from.size() > bytes.size() ||
            !std::equal(from.begin(), from.end(), bytes.begin() + at))
            throw std::runtime_error("Unexpected archive layout");
        std::copy(to.begin(), to.end(), bytes.begin() + at);
    }

    void renameLocal(const Bytes& header, const std::string& to) {
        // Offset 42 holds the local header's position within entries, and its name follows the 30
        // fixed bytes. The local name must still match the central one, or replaceName throws.
        replaceName(entries, readLittle(header, 42, 4) + kLocalHeaderSize, nameOf(header), to);
    }
};

ArchiveParts readParts(const std::filesystem::path& path) {
    Bytes bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Only an end record with no comment, in exactly the last 22 bytes, is recognised.
    if (bytes.size() < kEndSize) throw std::runtime_error("Unexpected archive layout");
    const std::size_t end = bytes.size() - kEndSize;
    if (readLittle(bytes, end, 4) != 0x06054b50) throw std::runtime_error("Unexpected archive layout");
    // Offset 10 holds the total entry count, and offset 16 holds the central directory's start.
    const auto count = readLittle(bytes, end + 10, 2);
    auto at = static_cast<std::size_t>(readLittle(bytes, end + 16, 4));
    ArchiveParts parts;
    parts.entries.assign(bytes.begin(), bytes.begin() + std::min(at, end));
    for (std::uint64_t i = 0; i < count; ++i) {
        if (readLittle(bytes, at, 4) != 0x02014b50) throw std::runtime_error("Unexpected archive layout");
        // A whole header is the 46 fixed bytes plus the name, extra field and comment lengths
        // stored at offsets 28, 30 and 32.
        const auto size = static_cast<std::size_t>(kCentralHeaderSize + readLittle(bytes, at + 28, 2) +
                                                   readLittle(bytes, at + 30, 2) + readLittle(bytes, at + 32, 2));
        if (at + size > end) throw std::runtime_error("Unexpected archive layout");
        parts.centralHeaders.emplace_back(bytes.begin() + at, bytes.begin() + at + size);
        at += size;
    }
    return parts;
}

// A central header whose sizes and local header offset stand in a Zip64 extra field.
Bytes withZip64Fields(Bytes header) {
    // Builds a Zip64 extended-information field with tag 1 and 24 data bytes. It holds the
    // uncompressed size, compressed size and local header offset in that order. Each 32-bit
    // original then becomes 0xFFFFFFFF, so readers take the value from the field.
    Bytes field;
    putLittle(field, 0x0001, 2);
    putLittle(field, 3 * 8, 2);
    putLittle(field, readLittle(header, 24, 4), 8);  // size
    putLittle(field, readLittle(header, 20, 4), 8);  // compressed size
    putLittle(field, readLittle(header, 42, 4), 8);  // local header offset
    for (std::size_t at : {20, 24, 42}) setLittle(header, at, 0xFFFFFFFF, 4);
    const auto extraEnd = static_cast<std::size_t>(kCentralHeaderSize + readLittle(header, 28, 2) + readLittle(header, 30, 2));
    // The field goes after the existing extra field and before the comment, and the extra length
    // grows by 28. For example, an empty extra field becomes 28 bytes.
    header.insert(header.begin() + extraEnd, field.begin(), field.end());
    setLittle(header, 30, readLittle(header, 30, 2) + field.size(), 2);
    return header;
}

void putEndRecord(Bytes& out, std::uint64_t count, std::uint64_t directorySize, std::uint64_t directoryOffset,
                  bool zip64, const std::string& comment) {
    putLittle(out, 0x06054b50, 4);
    putLittle(out, 0, 4);  // this disk, the directory's disk
    putLittle(out, zip64 ? 0xFFFF : count, 2);
    putLittle(out, zip64 ? 0xFFFF : count, 2);
    putLittle(out, zip64 ? 0xFFFFFFFF : directorySize, 4);
    putLittle(out, zip64 ? 0xFFFFFFFF : directoryOffset, 4);
    // The length fits its 2 bytes because writeInLayout rejects longer comments and restoreNames
    // passes none.
    putLittle(out, comment.size(), 2);
    out.insert(out.end(), comment.begin(), comment.end());
}

Bytes layOut(const ArchiveParts& parts, const QVArchiveLayout& layout) {
    // Entries keep their place at the start, so local header offsets stay valid; only the
    // directory and end records are rebuilt.
    Bytes out = parts.entries;
    const std::uint64_t count = parts.centralHeaders.size();
    const auto putDirectory = [&](int offsetChange) {
        // header is a copy, so no pass alters parts. The offset shift comes before the Zip64
        // conversion, so the Zip64 field carries the shifted value too.
        for (Bytes header : parts.centralHeaders) {
            setLittle(header, 42, readLittle(header, 42, 4) + offsetChange, 4);
            if (layout.zip64Entries) header = withZip64Fields(std::move(header));
            setLittle(header, 34, layout.diskStart, 2);
            out.insert(out.end(), header.begin(), header.end());
        }
    };
    const std::uint64_t copyOffset = out.size();
    // With secondDirectory, the layout runs in this order: the copy with every local header offset
    // one byte late, then the real directory, then an end record of the same size pointing at
    // copyOffset. The archive's own end record comes last.
    if (layout.secondDirectory) putDirectory(1);
    const std::uint64_t directoryOffset = out.size();
    putDirectory(0);
    const std::uint64_t directorySize = out.size() - directoryOffset;
    if (layout.secondDirectory) putEndRecord(out, count, directorySize, copyOffset, false, "");
    if (layout.zip64EndRecord) {
        const std::uint64_t recordOffset = out.size();
        putLittle(out, 0x06064b50, 4);
        // 44 is the record's 56 bytes minus the 12 taken by the signature and this size field.
        putLittle(out, 44, 8);  // the size of the rest of the record
        putLittle(out, 45, 2);  // made by and needed: version 4.5
        putLittle(out, 45, 2);
        putLittle(out, 0, 4);  // this disk, the directory's disk
        putLittle(out, 0, 4);
        putLittle(out, count, 8);  // entries on this disk, in all
        putLittle(out, count, 8);
        putLittle(out, directorySize, 8);
        putLittle(out, directoryOffset, 8);
        // The locator points back at recordOffset and counts one disk in total.
        putLittle(out, 0x07064b50, 4);  // the locator
        putLittle(out, 0, 4);
        putLittle(out, recordOffset, 8);
        putLittle(out, 1, 4);
    }
    putEndRecord(out, count, directorySize, directoryOffset, layout.zip64EndRecord, layout.comment);
    out.insert(out.end(), layout.afterComment.begin(), layout.afterComment.end());
    return out;
}

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("Unable to write the archive");
}

// Puts the real names in place of the stand-ins, in the central directory and
// in each entry's local header.
void restoreNames(const std::filesystem::path& path, const std::map<std::string, std::string>& realNames) {
    ArchiveParts parts = readParts(path);
    for (Bytes& header : parts.centralHeaders) {
        const std::string name = ArchiveParts::nameOf(header);
        if (auto real = realNames.find(name); real != realNames.end()) {
            // The local header must be renamed first, because renameLocal finds it through the
            // central header's current name, which the next line replaces.
            parts.renameLocal(header, real->second);
            ArchiveParts::replaceName(header, kCentralHeaderSize, name, real->second);
        }
    }
    // A default layout rebuilds the directory in its old place, with no comment, disk start 0 and
    // no copy.
    writeBytes(path, layOut(parts, {}));
}

}  // namespace

void QVDataArchiveWriter::writeWithRepeatedNames(const std::filesystem::path& archivePath,
                                                 const std::vector<QVDataEntry>& entries, const std::string& password) {
    // Every name goes into taken first, so no substitute can equal a real name, even one that
    // appears later in the list.
    std::set<std::string> taken;
    for (const auto& entry : entries) taken.insert(entry.name);
    std::set<std::string> seen;
    std::map<std::string, std::string> realNames;
    std::vector<QVDataEntry> renamed = entries;
    for (auto& entry : renamed) {
        // The first entry with a name keeps it, and each repeat is renamed. For example, two a.txt
        // entries become a.txt and a.tx1, and realNames maps a.tx1 back to a.txt.
        if (seen.insert(entry.name).second) continue;
        const std::string standIn = standInName(entry.name, taken);
        realNames[standIn] = entry.name;
        entry.name = standIn;
    }
    // write closes the archive before it returns, so restoreNames reads the finished file.
    write(archivePath, renamed, password);
    restoreNames(archivePath, realNames);
}

void QVDataArchiveWriter::writeInLayout(const std::filesystem::path& archivePath,
                                        const std::vector<QVDataEntry>& entries, const std::string& password,
                                        const QVArchiveLayout& layout) {
    if (layout.comment.size() > 0xFFFF) throw std::invalid_argument("An archive comment holds at most 65535 bytes");
    write(archivePath, entries, password);
    ArchiveParts parts = readParts(archivePath);
    for (const auto& [name, localName] : layout.localNames) {
        // The entry is found by its central name; when names repeat, the first header wins.
        const auto header = std::find_if(parts.centralHeaders.begin(), parts.centralHeaders.end(),
                                         [&](const Bytes& h) { return ArchiveParts::nameOf(h) == name; });
        if (header == parts.centralHeaders.end()) throw std::invalid_argument("No entry " + name);
        if (localName.size() != name.size()) throw std::invalid_argument("A local name must be as long as " + name);
        // Only the local header changes; the central header keeps the real name.
        parts.renameLocal(*header, localName);
    }
    writeBytes(archivePath, layOut(parts, layout));
}

void QVDataArchiveWriter::write(const std::filesystem::path& archivePath, const std::vector<QVDataEntry>& entries,
                                const std::string& password) {
    // The zip library writes no file for an archive without entries.
    if (entries.empty()) throw std::invalid_argument("An archive needs at least one entry");
    // Every entry is checked before any folder or file is created, so a bad name or a missing
    // password leaves the disk untouched.
    for (const auto& entry : entries) {
        checkEntryName(entry.name);
        if (isEncrypted(entry.method) && password.empty())
            throw std::invalid_argument("Entry " + entry.name + " is encrypted but no password was given");
    }
    if (archivePath.has_parent_path()) std::filesystem::create_directories(archivePath.parent_path());

    OpenArchive archive(archivePath);
    // entries outlives archive, so the buffers given to zip_source_buffer stay valid until close
    // writes them.
    for (const auto& entry : entries) addEntry(archive, entry, password);
    archive.close();
}

void QVDataArchiveWriter::write(const std::filesystem::path& archivePath, const std::vector<QVDataEntry>& entries) {
    write(archivePath, entries, QVArchivePassword::unscramble(QVArchivePassword::scrambled()));
}
