#include "QVDataArchiveWriter.h"

#include <zip.h>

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

}  // namespace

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
