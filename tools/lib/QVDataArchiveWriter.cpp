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
        archive_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (archive_ == nullptr) {
            zip_error_t details;
            zip_error_init_with_code(&details, error);
            std::string message = "Unable to create " + path.string() + ": " + zip_error_strerror(&details);
            zip_error_fini(&details);
            throw std::runtime_error(message);
        }
    }
    ~OpenArchive() {
        if (archive_ != nullptr) zip_discard(archive_);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    zip_t* get() const { return archive_; }

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(what + ": " + zip_strerror(archive_));
    }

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
    if (index < 0) {
        zip_source_free(source);
        archive.fail("Unable to add " + entry.name);
    }
    auto at = static_cast<zip_uint64_t>(index);
    zip_int32_t compression = entry.method == QVEntryMethod::Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(za, at, compression, 0) != 0) archive.fail("Unable to compress " + entry.name);
    if (isEncrypted(entry.method) &&
        zip_file_set_encryption(za, at, encryptionOf(entry.method), password.c_str()) != 0)
        archive.fail("Unable to encrypt " + entry.name);
}

// A name of the same length that no entry has: its last characters become a counter.
std::string standInName(const std::string& name, std::set<std::string>& taken) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (unsigned counter = 0;; ++counter) {
        std::string candidate = name;
        unsigned rest = counter;
        for (std::size_t i = candidate.size(); i-- > 0 && rest > 0; rest /= 36) candidate[i] = kDigits[rest % 36];
        if (rest == 0 && taken.insert(candidate).second) return candidate;
        if (rest != 0) throw std::invalid_argument("Too many entries named " + name);
    }
}

std::uint32_t readLittle(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    if (at + size > bytes.size()) throw std::runtime_error("Unexpected archive layout");
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

void replaceName(std::vector<std::uint8_t>& bytes, std::size_t at, const std::string& from, const std::string& to) {
    if (at + from.size() > bytes.size() || !std::equal(from.begin(), from.end(), bytes.begin() + at))
        throw std::runtime_error("Unexpected archive layout");
    std::copy(to.begin(), to.end(), bytes.begin() + at);
}

// Puts the real names in place of the stand-ins, in the central directory and
// in each entry's local header.
void restoreNames(const std::filesystem::path& path, const std::map<std::string, std::string>& realNames) {
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t end = bytes.size() - 22;  // the end record, written without a comment
    if (bytes.size() < 22 || readLittle(bytes, end, 4) != 0x06054b50) throw std::runtime_error("Unexpected archive layout");
    const std::uint32_t count = readLittle(bytes, end + 10, 2);
    std::size_t at = readLittle(bytes, end + 16, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (readLittle(bytes, at, 4) != 0x02014b50) throw std::runtime_error("Unexpected archive layout");
        const std::size_t nameSize = readLittle(bytes, at + 28, 2);
        const std::size_t following = nameSize + readLittle(bytes, at + 30, 2) + readLittle(bytes, at + 32, 2);
        const std::size_t local = readLittle(bytes, at + 42, 4);
        const std::string name(bytes.begin() + at + 46, bytes.begin() + at + 46 + nameSize);
        if (auto real = realNames.find(name); real != realNames.end()) {
            replaceName(bytes, at + 46, name, real->second);
            replaceName(bytes, local + 30, name, real->second);
        }
        at += 46 + following;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("Unable to write the archive");
}

}  // namespace

void QVDataArchiveWriter::writeWithRepeatedNames(const std::filesystem::path& archivePath,
                                                 const std::vector<QVDataEntry>& entries, const std::string& password) {
    std::set<std::string> taken;
    for (const auto& entry : entries) taken.insert(entry.name);
    std::set<std::string> seen;
    std::map<std::string, std::string> realNames;
    std::vector<QVDataEntry> renamed = entries;
    for (auto& entry : renamed) {
        if (seen.insert(entry.name).second) continue;
        const std::string standIn = standInName(entry.name, taken);
        realNames[standIn] = entry.name;
        entry.name = standIn;
    }
    write(archivePath, renamed, password);
    restoreNames(archivePath, realNames);
}

void QVDataArchiveWriter::write(const std::filesystem::path& archivePath, const std::vector<QVDataEntry>& entries,
                                const std::string& password) {
    // The zip library writes no file for an archive without entries.
    if (entries.empty()) throw std::invalid_argument("An archive needs at least one entry");
    for (const auto& entry : entries) {
        checkEntryName(entry.name);
        if (isEncrypted(entry.method) && password.empty())
            throw std::invalid_argument("Entry " + entry.name + " is encrypted but no password was given");
    }
    if (archivePath.has_parent_path()) std::filesystem::create_directories(archivePath.parent_path());

    OpenArchive archive(archivePath);
    for (const auto& entry : entries) addEntry(archive, entry, password);
    archive.close();
}

void QVDataArchiveWriter::write(const std::filesystem::path& archivePath, const std::vector<QVDataEntry>& entries) {
    write(archivePath, entries, QVArchivePassword::unscramble(QVArchivePassword::scrambled()));
}
