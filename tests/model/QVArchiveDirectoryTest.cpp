// The archive's directory reads entries with positioned reads, for the read-ahead
// workers: what it reads must be what the zip library reads, and whatever it
// cannot vouch for it declines, leaving it to the library.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QVDataArchiveWriter.h"
#include "model/QVAesEntryCipher.h"
#include "model/QVArchiveDirectory.h"
#include "model/QVArchiveReader.h"
#include "support/TempDir.h"

namespace {

const std::string kPassword = "directory 41";
using Bytes = std::vector<std::uint8_t>;

Bytes sampleBytes(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = i % 2 ? static_cast<std::uint8_t>(seed >> 24) : static_cast<std::uint8_t>('a' + i % 7);
    }
    return bytes;
}

// The directory of an archive, with the zip handle it was checked against.
struct OpenedDirectory {
    explicit OpenedDirectory(const std::string& path) {
        int error = 0;
        archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
        if (archive) directory = QVArchiveDirectory::read(path, archive);
    }
    ~OpenedDirectory() {
        if (archive) zip_discard(archive);
    }
    zip_t* archive = nullptr;
    std::unique_ptr<QVArchiveDirectory> directory;
};

QVPrefetchedEntry planned(std::uint64_t index, bool read) {
    QVPrefetchedEntry entry;
    entry.planned = {index, read};
    return entry;
}

class ArchiveDirectoryTest : public ::testing::Test {
protected:
    std::string writeArchive(const std::vector<QVDataEntry>& entries) {
        const auto path = dir_ / "data.pkg";
        QVDataArchiveWriter::write(path, entries, kPassword);
        return path.string();
    }

    // Where the stored bytes of the archive's first entry start.
    static std::size_t firstDataStart(const Bytes& archive) {
        return 30 + (archive[26] | archive[27] << 8) + (archive[28] | archive[29] << 8);
    }

    TempDir dir_;
};

// Every kind the zip library writes, with every AES key size, stored and
// deflated, empty entries and an archive comment: the same bytes as the reader.
TEST_F(ArchiveDirectoryTest, ReadsEveryPlainAndAesEntryAsTheZipLibraryDoes) {
    const auto path = (dir_ / "kinds.pkg").string();
    const Bytes bytes = sampleBytes(30000, 7);
    const Bytes empty;
    int error = 0;
    zip_t* writing = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(writing, nullptr);
    std::vector<std::string> names;
    for (zip_uint16_t cipher : {ZIP_EM_NONE, ZIP_EM_AES_128, ZIP_EM_AES_192, ZIP_EM_AES_256}) {
        for (zip_int32_t compression : {ZIP_CM_STORE, ZIP_CM_DEFLATE}) {
            for (const Bytes* data : {&bytes, &empty}) {
                names.push_back("e" + std::to_string(cipher) + "-" + std::to_string(compression) + "-" +
                                std::to_string(data->size()));
                zip_source_t* source = zip_source_buffer(writing, data->data(), data->size(), 0);
                const zip_int64_t index = zip_file_add(writing, names.back().c_str(), source, 0);
                ASSERT_GE(index, 0);
                ASSERT_EQ(zip_set_file_compression(writing, zip_uint64_t(index), compression, 0), 0);
                if (cipher != ZIP_EM_NONE) {
                    ASSERT_EQ(zip_file_set_encryption(writing, zip_uint64_t(index), cipher, kPassword.c_str()), 0);
                }
            }
        }
    }
    const std::string comment = "an archive comment";
    ASSERT_EQ(zip_set_archive_comment(writing, comment.c_str(), zip_uint16_t(comment.size())), 0);
    ASSERT_EQ(zip_close(writing), 0);

    OpenedDirectory opened(path);
    ASSERT_NE(opened.directory, nullptr);
    ASSERT_EQ(opened.directory->entryCount(), names.size());
    QVArchiveReader reader(path);
    QVAesKeyCache keys;
    for (std::uint64_t index = 0; index < names.size(); ++index) {
        SCOPED_TRACE(names[index]);
        Bytes expected;
        ASSERT_TRUE(reader.readEntry(names[index], expected, kPassword));
        QVPrefetchedEntry read = planned(index, true);
        ASSERT_TRUE(opened.directory->readAhead(read, kPassword, keys));
        EXPECT_TRUE(read.done);
        EXPECT_EQ(read.data, expected);
        QVPrefetchedEntry opening = planned(index, false);
        ASSERT_TRUE(opened.directory->readAhead(opening, kPassword, keys));
        EXPECT_TRUE(opening.done);
        EXPECT_TRUE(opening.data.empty());
    }
}

// The forms of archive the zip library reads beyond those it writes for a
// small archive: Zip64 records and headers, bytes after the end record.
TEST_F(ArchiveDirectoryTest, ReadsZip64ArchivesAndOnesWithBytesAfterTheEndRecord) {
    QVArchiveLayout zip64, bytesAfter;
    zip64.zip64EndRecord = zip64.zip64Entries = true;
    bytesAfter.comment = "a comment";
    bytesAfter.afterComment = "and more";
    const std::vector<QVDataEntry> entries = {{"a", sampleBytes(3000, 1), QVEntryMethod::Deflated},
                                              {"b", sampleBytes(3000, 2), QVEntryMethod::Aes256}};
    for (const QVArchiveLayout& layout : {zip64, bytesAfter}) {
        SCOPED_TRACE(layout.zip64EndRecord ? "Zip64" : "bytes after the end record");
        const auto path = dir_ / "form.pkg";
        QVDataArchiveWriter::writeInLayout(path, entries, kPassword, layout);
        OpenedDirectory opened(path.string());
        ASSERT_NE(opened.directory, nullptr);
        ASSERT_EQ(opened.directory->entryCount(), entries.size());
        QVAesKeyCache keys;
        for (std::uint64_t index = 0; index < entries.size(); ++index) {
            QVPrefetchedEntry read = planned(index, true);
            ASSERT_TRUE(opened.directory->readAhead(read, kPassword, keys));
            EXPECT_EQ(read.data, entries[index].bytes);
        }
    }
}

// Every way an entry can be wrong leaves it untouched to the zip library,
// which tells what is wrong in its own words.
TEST_F(ArchiveDirectoryTest, DeclinesWhatItCannotVouchFor) {
    struct Case {
        const char* what;
        QVEntryMethod method;
        std::ptrdiff_t offset;  // of the byte damaged, from the stored bytes' start; -1: none
        std::ptrdiff_t headerOffset;  // of the byte damaged in the local header; -1: none
        std::string password;
    };
    const Case cases[] = {
        {"wrong password", QVEntryMethod::Aes256, -1, -1, "wrong"},
        {"no password", QVEntryMethod::Aes256, -1, -1, ""},
        {"damaged password check", QVEntryMethod::Aes256, 16, -1, kPassword},
        {"damaged AES data", QVEntryMethod::Aes256, 40, -1, kPassword},
        {"damaged deflated data", QVEntryMethod::Deflated, 40, -1, kPassword},
        {"damaged stored data", QVEntryMethod::Stored, 40, -1, kPassword},
        {"traditional encryption", QVEntryMethod::Traditional, -1, -1, kPassword},
        {"local header signature", QVEntryMethod::Deflated, -1, 1, kPassword},
        {"local extra fields overrun", QVEntryMethod::Aes256, -1, 28, kPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes archive = TempDir::readFile(writeArchive({{"d", sampleBytes(5000, 8), c.method}}));
        if (c.offset >= 0) archive[firstDataStart(archive) + std::size_t(c.offset)] ^= 0x5A;
        if (c.headerOffset >= 0) archive[std::size_t(c.headerOffset)] += 1;
        TempDir::writeFile(dir_ / "damaged.pkg", archive);

        OpenedDirectory opened((dir_ / "damaged.pkg").string());
        ASSERT_NE(opened.directory, nullptr);
        QVAesKeyCache keys;
        QVPrefetchedEntry entry = planned(0, true);
        EXPECT_FALSE(opened.directory->readAhead(entry, c.password, keys));
        EXPECT_FALSE(entry.done);
        EXPECT_TRUE(entry.data.empty());
    }
}

// Keys derived ahead are the ones the entry's open then finds kept.
TEST_F(ArchiveDirectoryTest, KeysDerivedAheadServeTheOpenLater) {
    const std::string path = writeArchive({{"a", sampleBytes(100, 1), QVEntryMethod::Aes256},
                                           {"b", sampleBytes(100, 2), QVEntryMethod::Deflated}});
    OpenedDirectory opened(path);
    ASSERT_NE(opened.directory, nullptr);
    QVAesKeyCache keys;
    opened.directory->deriveKeysAhead(0, kPassword, keys);
    opened.directory->deriveKeysAhead(1, kPassword, keys);
    EXPECT_EQ(keys.derivations(), 1u) << "only the AES entry has keys";
    QVPrefetchedEntry entry = planned(0, true);
    ASSERT_TRUE(opened.directory->readAhead(entry, kPassword, keys));
    EXPECT_EQ(entry.data, sampleBytes(100, 1));
    EXPECT_EQ(keys.derivations(), 1u);
}

}  // namespace
