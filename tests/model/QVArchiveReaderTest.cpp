/*
 * Tests QVArchiveReader on archives written by QVDataArchiveWriter, written directly with the zip
 * library, or patched at fixed zip record offsets. They cover reading each entry method back,
 * lookup by exact stored name bytes, and the walk through firstEntry and nextEntry, which skips
 * folders and moves to whatever readEntry last read. They also pin the messages raised for
 * archives that cannot be opened, wrong passwords, damaged or oversized data and unknown methods,
 * along with duplicate names, key derivation counts, and entries whose local header name differs
 * from the directory's. errorMessageOf turns every failure into text, marking system errors, so
 * the tests compare exact messages.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "QVDataArchiveWriter.h"
#include "model/QVAesEntryCipher.h"
#include "model/QVArchiveReader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TextBytes.h"

namespace {

// Written into every archive here and checked never to leak into a log line or error message.
const std::string kPassword = "correct horse 2026!!";

// Half text, half noise, so deflate has work to do and no entry compresses to nothing.
std::vector<std::uint8_t> sampleBytes(std::size_t size, std::uint32_t seed) {
    // Even positions cycle through 'a' to 'g' and odd ones take the top byte of a linear
    // congruential sequence; a given size and seed always give the same bytes, so tests compare a
    // read against a freshly generated copy.
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = i % 2 ? static_cast<std::uint8_t>(seed >> 24) : static_cast<std::uint8_t>('a' + i % 7);
    }
    return bytes;
}


class ArchiveReaderTest : public ::testing::Test {
protected:
    // Always writes data.pkg in the test's directory, replacing any archive written earlier in the
    // same test.
    std::string writeArchive(const std::vector<QVDataEntry>& entries, const std::string& password = kPassword) {
        auto path = dir_ / "data.pkg";
        QVDataArchiveWriter::write(path, entries, password);
        return path.string();
    }

    TempDir dir_;
};

// Calls `action` and returns the message of the runtime error it raised.
template <typename Action>
std::string errorMessageOf(Action action) {
    // std::system_error derives from std::runtime_error, so it must be caught first; its prefix
    // tells archive-open failures apart from entry failures. A call that throws nothing gives "no
    // error", and other exception types propagate and fail the test.
    try {
        action();
    } catch (const std::system_error& error) {
        return std::string("system error: ") + error.what();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace

TEST_F(ArchiveReaderTest, ReadsEveryKindOfEntryBack) {
    // One entry of each method, 50000 bytes each, seeded by position so no two entries hold the
    // same bytes.
    const QVEntryMethod methods[] = {QVEntryMethod::Stored, QVEntryMethod::Deflated, QVEntryMethod::Traditional,
                                     QVEntryMethod::Aes256};
    std::vector<QVDataEntry> entries;
    for (auto method : methods)
        entries.push_back({"kind" + std::to_string(static_cast<int>(method)), sampleBytes(50000, entries.size()), method});
    QVArchiveReader reader(writeArchive(entries));

    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        std::vector<std::uint8_t> data;
        ASSERT_TRUE(reader.readEntry(entry.name, data, kPassword));
        EXPECT_EQ(data, entry.bytes);
    }
}

TEST_F(ArchiveReaderTest, ReadsTheSameEntryTwice) {
    // A second read of an AES entry must give the same bytes, so reading leaves nothing behind
    // that spoils the next open.
    QVArchiveReader reader(writeArchive({{"Keys.pack", sampleBytes(40000, 1), QVEntryMethod::Aes256}}));
    std::vector<std::uint8_t> first, second;
    ASSERT_TRUE(reader.readEntry("Keys.pack", first, kPassword));
    ASSERT_TRUE(reader.readEntry("Keys.pack", second, kPassword));
    EXPECT_EQ(first, sampleBytes(40000, 1));
    EXPECT_EQ(second, first);
}

TEST_F(ArchiveReaderTest, ReadsEmptyEntriesAndEntriesOfOneWholeChunk) {
    QVArchiveReader reader(writeArchive({{"empty", {}, QVEntryMethod::Aes256},
                                         {"chunk", sampleBytes(16384, 2), QVEntryMethod::Stored}}));
    // Prefilled so the test can see that reading an empty entry clears the output.
    std::vector<std::uint8_t> data = {1, 2, 3};
    ASSERT_TRUE(reader.readEntry("empty", data, kPassword));
    EXPECT_TRUE(data.empty());
    ASSERT_TRUE(reader.readEntry("chunk", data, kPassword));
    EXPECT_EQ(data, sampleBytes(16384, 2));
}

TEST_F(ArchiveReaderTest, AMissingEntryIsNoErrorAndGivesNoData) {
    QVArchiveReader reader(writeArchive({{"QVModelFont.0.attributes.pack", textBytes("x")}}));
    // Prefilled to show that a missing entry clears the output as well as returning false.
    std::vector<std::uint8_t> data = {1};
    EXPECT_FALSE(reader.readEntry("Keys.pack", data, kPassword));
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(reader.readEntry("qvmodelfont.0.attributes.pack", data, kPassword));  // names respect case
    EXPECT_FALSE(reader.readEntry("", data, kPassword));
    // Thirty-one bytes: the full name, a NUL, then 'x'; lookup must compare the whole string, not
    // stop at the NUL and find the real entry.
    EXPECT_FALSE(reader.readEntry(std::string("QVModelFont.0.attributes.pack\0x", 31), data, kPassword));
}

TEST_F(ArchiveReaderTest, FindsNamesThatAreNotPlainTextByTheirStoredBytes) {
    // One name in valid UTF-8 and one with bytes that are not UTF-8; both must come back from the
    // walk and match on lookup byte for byte.
    const std::string names[] = {"Schrift-\xC3\xA4.attributes.pack", "raw-\x9F\x94.attributes.pack"};
    QVArchiveReader reader(writeArchive({{names[0], textBytes("utf-8")}, {names[1], textBytes("raw")}}));
    std::vector<std::uint8_t> data;
    EXPECT_EQ(reader.firstEntry(kPassword), names[0]);
    EXPECT_EQ(reader.nextEntry(kPassword), names[1]);
    for (const auto& name : names) {
        EXPECT_TRUE(reader.readEntry(name, data, kPassword)) << name;
        EXPECT_TRUE(reader.readEntry(name, data, kPassword)) << name;
    }
    // The last read was of the second name, so its bytes are what remain.
    EXPECT_EQ(data, textBytes("raw"));
}

TEST_F(ArchiveReaderTest, WalksFileEntriesInArchiveOrderSkippingFolders) {
    // Names ending in a slash are folders and are skipped; they sit first, between and last so
    // each position is covered.
    QVArchiveReader reader(writeArchive({{"images/", {}},
                                         {"images/big/", {}},
                                         {"b.attributes.pack", textBytes("b")},
                                         {"sounds/", {}},
                                         {"a.connections.pack", textBytes("a"), QVEntryMethod::Aes256},
                                         {"last/", {}}}));
    EXPECT_EQ(reader.firstEntry(kPassword), "b.attributes.pack");
    EXPECT_EQ(reader.nextEntry(kPassword), "a.connections.pack");
    // The end of the walk is the empty name and stays so, while firstEntry starts over.
    EXPECT_EQ(reader.nextEntry(kPassword), "");
    EXPECT_EQ(reader.nextEntry(kPassword), "");
    EXPECT_EQ(reader.firstEntry(kPassword), "b.attributes.pack");
}

TEST_F(ArchiveReaderTest, AnArchiveOfOnlyFoldersHasNoFirstEntry) {
    QVArchiveReader reader(writeArchive({{"images/", {}}, {"sounds/", {}}}));
    EXPECT_EQ(reader.firstEntry(kPassword), "");
    EXPECT_EQ(reader.nextEntry(kPassword), "");
}

TEST_F(ArchiveReaderTest, AnArchiveWithoutEntriesHasNoFirstEntry) {
    // The end-of-archive record alone: signature, then zero counts, sizes and offsets.
    std::vector<std::uint8_t> emptyZip(22, 0);
    // A 22-byte end record that has only its signature set, with zero entries, sizes and offsets.
    emptyZip[0] = 0x50, emptyZip[1] = 0x4B, emptyZip[2] = 0x05, emptyZip[3] = 0x06;
    TempDir::writeFile(dir_ / "empty.zip", emptyZip);
    QVArchiveReader reader((dir_ / "empty.zip").string());
    EXPECT_EQ(reader.firstEntry(kPassword), "");
}

TEST_F(ArchiveReaderTest, ReadingTheEntryTheWalkStoppedAtKeepsTheWalksPlace) {
    // The walk's current entry is a traditional-encryption entry, so reading it is a real
    // decrypting open, not one the walk had already done.
    QVArchiveReader reader(writeArchive({{"one", textBytes("1")},
                                         {"two", textBytes("2"), QVEntryMethod::Traditional},
                                         {"three", textBytes("3")}}));
    std::vector<std::uint8_t> data;
    ASSERT_EQ(reader.firstEntry(kPassword), "one");
    ASSERT_EQ(reader.nextEntry(kPassword), "two");
    ASSERT_TRUE(reader.readEntry("two", data, kPassword));
    EXPECT_EQ(data, textBytes("2"));
    EXPECT_EQ(reader.nextEntry(kPassword), "three");
}

TEST_F(ArchiveReaderTest, ReadingAnotherEntryMovesTheWalkToIt) {
    QVArchiveReader reader(writeArchive({{"one", textBytes("1")}, {"two", textBytes("2")}, {"three", textBytes("3")}}));
    std::vector<std::uint8_t> data;
    ASSERT_EQ(reader.firstEntry(kPassword), "one");
    ASSERT_TRUE(reader.readEntry("two", data, kPassword));
    // Reading an entry makes it the current one, so the walk resumes after it.
    EXPECT_EQ(reader.currentEntryName(), "two");
    EXPECT_EQ(reader.nextEntry(kPassword), "three");
}

TEST_F(ArchiveReaderTest, UnencryptedEntriesReadWithOrWithoutAPassword) {
    QVArchiveReader reader(writeArchive({{"plain", textBytes("plain"), QVEntryMethod::Deflated}}));
    std::vector<std::uint8_t> data;
    // Deflated entries are not encrypted, so an empty or unrelated password must not change the
    // result.
    ASSERT_TRUE(reader.readEntry("plain", data, ""));
    ASSERT_TRUE(reader.readEntry("plain", data, "anything"));
    EXPECT_EQ(data, textBytes("plain"));
}

TEST_F(ArchiveReaderTest, ArchivesThatCannotBeOpenedRaiseASystemErrorWithTheReason) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool create;
        const char* message;
    };
    // The reference archive is written once and copied into each damaged case.
    auto valid = TempDir::readFile(writeArchive({{"a", sampleBytes(3000, 3)}, {"b", sampleBytes(300, 4)}}));
    auto inconsistent = valid;
    // Ten bytes before the end of an end record without a comment; flipping its lowest bit leaves
    // the archive openable as a zip but inconsistent.
    inconsistent[inconsistent.size() - 10] ^= 0x01;  // the central directory's size
    const Case cases[] = {
        {"missing file", {}, false, "Unable to open the archive: No such file or directory"},
        {"empty file", {}, true, "Unable to open the archive: Not a zip archive"},
        {"not a zip", textBytes("This is a text file, not a zip archive.\n"), true,
         "Unable to open the archive: Not a zip archive"},
        {"truncated", std::vector<std::uint8_t>(valid.begin(), valid.begin() + valid.size() / 2), true,
         "Unable to open the archive: Not a zip archive"},
        {"inconsistent", inconsistent, true, "Unable to open the archive: Zip archive inconsistent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto path = dir_ / "case.pkg";
        // Cleared each pass so the missing-file case really has no file and no case sees the
        // previous one's bytes.
        std::filesystem::remove(path);
        if (c.create) TempDir::writeFile(path, c.bytes);
        EXPECT_EQ(errorMessageOf([&] { QVArchiveReader reader(path.string()); }), std::string("system error: ") + c.message);
    }
    std::filesystem::remove(dir_ / "case.pkg");
    // A directory at the archive's path fails with the operating system's reason.
    std::filesystem::create_directories(dir_ / "case.pkg");
    EXPECT_EQ(errorMessageOf([&] { QVArchiveReader reader((dir_ / "case.pkg").string()); }),
              "system error: Unable to open the archive: Is a directory");
}

TEST_F(ArchiveReaderTest, ANameHeldTwiceIsItsFirstEntryForTheWalkAndForReading) {
    QVDataArchiveWriter::writeWithRepeatedNames(dir_ / "data.pkg",
                                                {{"a.pack", textBytes("first a")},
                                                 {"b.pack", textBytes("b")},
                                                 {"a.pack", textBytes("second a"), QVEntryMethod::Aes256},
                                                 {"c.pack", textBytes("c")},
                                                 {"a.pack", textBytes("third a")}},
                                                kPassword);
    QVArchiveReader reader((dir_ / "data.pkg").string());
    // Each repeated name is listed once, however often it occurs.
    EXPECT_EQ(reader.duplicateNames(), (std::vector<std::string>{"a.pack"}));
    std::vector<std::string> walked;
    // The walk yields a repeated name once, at its first position, and skips its later copies.
    for (std::string name = reader.firstEntry(kPassword); !name.empty(); name = reader.nextEntry(kPassword))
        walked.push_back(name);
    EXPECT_EQ(walked, (std::vector<std::string>{"a.pack", "b.pack", "c.pack"}));

    std::vector<std::uint8_t> data;
    ASSERT_EQ(reader.firstEntry(kPassword), "a.pack");
    ASSERT_TRUE(reader.readEntry("a.pack", data, kPassword));
    EXPECT_EQ(data, textBytes("first a"));
    ASSERT_EQ(reader.nextEntry(kPassword), "b.pack");
    // Even after the walk has moved past it, reading a repeated name gives its first copy, not one
    // near the walk's place.
    ASSERT_TRUE(reader.readEntry("a.pack", data, kPassword));
    EXPECT_EQ(data, textBytes("first a"));
}

TEST_F(ArchiveReaderTest, APasswordThatIsWrongOrMissingIsErrorP17) {
    auto path = writeArchive({{"aes", textBytes("secret"), QVEntryMethod::Aes256},
                              {"pkware", textBytes("secret"), QVEntryMethod::Traditional}});
    std::vector<std::uint8_t> data;
    // A fresh reader for each entry, so the failed and retried open of one does not affect the
    // other.
    for (const std::string name : {"aes", "pkware"}) {
        SCOPED_TRACE(name);
        QVArchiveReader reader(path);
        EXPECT_EQ(errorMessageOf([&] { reader.readEntry(name, data, ""); }), "Unable to open a file: Error P17");
        EXPECT_TRUE(data.empty());
        // A failed open still makes the entry current, so the walk would resume after it.
        EXPECT_EQ(reader.currentEntryName(), name);
        EXPECT_TRUE(reader.readEntry(name, data, kPassword));  // a failed open leaves nothing half open
    }

    QVArchiveReader reader(path);
    EXPECT_EQ(errorMessageOf([&] { reader.readEntry("aes", data, "wrong"); }), "Unable to open a file: Error P17");
    // firstEntry and nextEntry open the entries they reach, so a wrong password fails there with
    // the same message.
    EXPECT_EQ(errorMessageOf([&] { reader.firstEntry("wrong"); }), "Unable to open a file: Error P17");
    EXPECT_EQ(errorMessageOf([&] { reader.nextEntry(""); }), "Unable to open a file: Error P17");
    // The traditional cipher checks one byte of its header: one wrong password in
    // 256 passes that check and then fails as damaged data.
    std::string traditional = errorMessageOf([&] { reader.readEntry("pkware", data, "wrong"); });
    EXPECT_TRUE(traditional == "Unable to open a file: Error P17" || traditional == "Unable to read the file: Bad archive")
        << traditional;
}

TEST_F(ArchiveReaderTest, DamagedDataIsABadArchiveAndCanBeReadAgain) {
    // Damage is placed in the data itself, so each method fails at the read rather than at the
    // open.
    for (auto method : {QVEntryMethod::Stored, QVEntryMethod::Deflated, QVEntryMethod::Aes256}) {
        SCOPED_TRACE(static_cast<int>(method));
        auto bytes = TempDir::readFile(writeArchive({{"d", sampleBytes(20000, 4), method}}));
        // The first entry's data follows its local header and name (one byte) and extra field.
        std::size_t dataStart = 30 + 1 + (bytes[28] | bytes[29] << 8);
        bytes[dataStart + 100] ^= 0x5A;
        TempDir::writeFile(dir_ / "damaged.pkg", bytes);

        QVArchiveReader reader((dir_ / "damaged.pkg").string());
        std::vector<std::uint8_t> data;
        EXPECT_EQ(errorMessageOf([&] { reader.readEntry("d", data, kPassword); }), "Unable to read the file: Bad archive");
        EXPECT_TRUE(data.empty());
        // A second read fails the same way, so a failed read leaves no state that changes the next
        // attempt.
        EXPECT_EQ(errorMessageOf([&] { reader.readEntry("d", data, kPassword); }), "Unable to read the file: Bad archive");
    }
}

TEST_F(ArchiveReaderTest, SizesBeyondWhatTheArchiveCanHoldAreABadArchive) {
    // Offsets into the central directory record of the only entry.
    constexpr std::size_t kCompressedSize = 20, kUncompressedSize = 24;
    for (std::size_t field : {kCompressedSize, kUncompressedSize}) {
        SCOPED_TRACE(field);
        auto bytes = TempDir::readFile(writeArchive({{"s", sampleBytes(1000, 5), QVEntryMethod::Stored}}));
        // From the end: a 22-byte end record, then one 46-byte central header with a one-byte
        // name, so for an N-byte file the header starts at N - 69.
        std::size_t central = bytes.size() - 22 - 46 - 1;  // one record with a one-byte name, no extra field
        // Checks that the computed offset lands on a record signature before patching.
        ASSERT_EQ(bytes[central], 0x50);
        ASSERT_EQ(bytes[central + 1], 0x4B);
        // Little-endian F0 F0 F0 7F is 0x7FF0F0F0, over two billion bytes, far more than the file
        // holds.
        for (std::size_t i = 0; i < 4; ++i) bytes[central + field + i] = i == 3 ? 0x7F : 0xF0;
        TempDir::writeFile(dir_ / "liar.pkg", bytes);

        std::vector<std::uint8_t> data;
        // The lie may surface at construction or at the read; either way the message must be a
        // read error, not a system error.
        std::string message = errorMessageOf([&] {
            QVArchiveReader reader((dir_ / "liar.pkg").string());
            reader.readEntry("s", data, kPassword);
        });
        EXPECT_EQ(message, "Unable to read the file: Bad archive");
    }
}

TEST_F(ArchiveReaderTest, EntriesOfOtherCompressionMethodsAreABadArchive) {
    auto bytes = TempDir::readFile(writeArchive({{"x", sampleBytes(1000, 6), QVEntryMethod::Deflated}}));
    constexpr std::size_t kLocalMethod = 8, kCentralMethod = 10;
    std::size_t central = bytes.size() - 22 - 46 - 1;
    // Both headers must name the same method, or the mismatch would fail for another reason.
    for (std::size_t at : {kLocalMethod, central + kCentralMethod}) bytes[at] = 14;  // LZMA
    TempDir::writeFile(dir_ / "lzma.pkg", bytes);

    QVArchiveReader reader((dir_ / "lzma.pkg").string());
    std::vector<std::uint8_t> data;
    // An unknown method fails at the open, for the walk and for a direct read alike.
    EXPECT_EQ(errorMessageOf([&] { reader.firstEntry(kPassword); }), "Unable to open a file: Bad archive");
    EXPECT_EQ(errorMessageOf([&] { reader.readEntry("x", data, kPassword); }), "Unable to open a file: Bad archive");
}

TEST_F(ArchiveReaderTest, ThePasswordNeverReachesTheLogOrAnErrorMessage) {
    LogCapture log;
    std::vector<std::string> messages;
    auto path = writeArchive({{"aes", textBytes("a"), QVEntryMethod::Aes256},
                              {"pkware", textBytes("b"), QVEntryMethod::Traditional}});
    auto damaged = TempDir::readFile(path);
    // Twenty bytes past the first entry's 30-byte local header and three-byte name, corrupting
    // that entry's stored bytes.
    damaged[30 + 3 + 20] ^= 0xFF;
    TempDir::writeFile(dir_ / "damaged.pkg", damaged);

    // Every password on every entry, in an intact and a damaged archive, so each failure path gets
    // a chance to print the password.
    for (const auto& file : {path, (dir_ / "damaged.pkg").string()}) {
        QVArchiveReader reader(file);
        std::vector<std::uint8_t> data;
        for (const std::string name : {"aes", "pkware"}) {
            for (const char* password : {kPassword.c_str(), "wrong", ""})
                messages.push_back(errorMessageOf([&] { reader.readEntry(name, data, password); }));
        }
        messages.push_back(errorMessageOf([&] { reader.firstEntry(kPassword); }));
    }
    // Both the captured log and every error message are searched for the correct password.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    for (const auto& message : messages) EXPECT_EQ(message.find(kPassword), std::string::npos) << message;
}

// Every key size the format has, over stored and deflated data, as the zip
// library itself writes them.
TEST_F(ArchiveReaderTest, ReadsAesEntriesOfEveryKeySizeStoredOrDeflated) {
    const auto path = dir_ / "aes.pkg";
    const std::vector<std::uint8_t> bytes = sampleBytes(30000, 7);
    std::vector<std::string> names;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (zip_uint16_t cipher : {ZIP_EM_AES_128, ZIP_EM_AES_192, ZIP_EM_AES_256}) {
        for (zip_int32_t compression : {ZIP_CM_STORE, ZIP_CM_DEFLATE}) {
            names.push_back("aes" + std::to_string(cipher) + "-" + std::to_string(compression));
            // The buffer source does not take ownership, so the vector must outlive zip_close,
            // which it does by living for the whole test.
            zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            const zip_int64_t index = zip_file_add(archive, names.back().c_str(), source, 0);
            ASSERT_GE(index, 0);
            ASSERT_EQ(zip_set_file_compression(archive, zip_uint64_t(index), compression, 0), 0);
            ASSERT_EQ(zip_file_set_encryption(archive, zip_uint64_t(index), cipher, kPassword.c_str()), 0);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);

    QVArchiveReader reader(path.string());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> data;
        ASSERT_TRUE(reader.readEntry(name, data, kPassword));
        EXPECT_EQ(data, bytes);
        // A wrong password still fails after the same entry was read correctly, so earlier success
        // does not carry over to a later open.
        EXPECT_EQ(errorMessageOf([&] { reader.readEntry(name, data, "wrong"); }), "Unable to open a file: Error P17");
    }
}

// Where an AES entry is damaged decides where it fails: its password check at
// the open, its data or authentication code at the read.
TEST_F(ArchiveReaderTest, ADamagedAesEntryFailsAtTheOpenOrTheReadByWhereItIsDamaged) {
    struct Case {
        const char* what;
        std::ptrdiff_t offset;  // from the start of the stored bytes; negative from their end
        const char* message;
    };
    // The stored bytes of an AES-256 entry start with a 16-byte salt, so offset 16 hits the
    // two-byte password verifier; 40 lands in the encrypted data, and -4 in the authentication
    // code at the end.
    const Case cases[] = {
        {"password check", 16, "Unable to open a file: Error P17"},
        {"encrypted data", 40, "Unable to read the file: Bad archive"},
        {"authentication code", -4, "Unable to read the file: Bad archive"},
    };
    const auto bytes = TempDir::readFile(writeArchive({{"d", sampleBytes(5000, 8), QVEntryMethod::Aes256}}));
    const std::size_t dataStart = 30 + 1 + (bytes[28] | bytes[29] << 8);
    // The compressed size is little-endian at offset 18 of the local header; the top byte is
    // widened before shifting by 24 so the shift cannot overflow an int.
    const std::size_t storedSize = bytes[18] | bytes[19] << 8 | bytes[20] << 16 | std::size_t(bytes[21]) << 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto damaged = bytes;
        // A negative offset counts back from the end of the stored bytes, e.g. -4 damages byte
        // storedSize - 4.
        damaged[dataStart + std::size_t(c.offset < 0 ? std::ptrdiff_t(storedSize) + c.offset : c.offset)] ^= 0x5A;
        TempDir::writeFile(dir_ / "damaged.pkg", damaged);
        QVArchiveReader reader((dir_ / "damaged.pkg").string());
        std::vector<std::uint8_t> data;
        EXPECT_EQ(errorMessageOf([&] { reader.readEntry("d", data, kPassword); }), c.message);
        EXPECT_TRUE(data.empty());
    }
}

// The walk opens every entry and the load reads some of them again later:
// each entry's keys are derived once, for the reader and its workers alike.
TEST_F(ArchiveReaderTest, AnEntryOpenedAgainDerivesItsKeysOnce) {
    std::vector<QVDataEntry> entries;
    for (int i = 0; i < 6; ++i)
        entries.push_back({"e" + std::to_string(i), sampleBytes(100, std::uint32_t(i)), QVEntryMethod::Aes256});
    const std::string path = writeArchive(entries);
    std::vector<std::uint8_t> data;

    QVArchiveReader reader(path);
    // Each entry is opened by the walk and read right after, then read again by name; six entries
    // must still mean six derivations.
    for (std::string name = reader.firstEntry(kPassword); !name.empty(); name = reader.nextEntry(kPassword))
        ASSERT_TRUE(reader.readEntry(name, data, kPassword));
    for (const QVDataEntry& entry : entries) ASSERT_TRUE(reader.readEntry(entry.name, data, kPassword));
    EXPECT_EQ(reader.keyCache()->derivations(), entries.size());

    QVArchiveReader ahead(path);
    std::vector<QVPlannedEntry> plan;
    // The plan first opens all six entries for the walk, then reads them again in order.
    for (std::uint64_t i = 0; i < entries.size(); ++i) plan.push_back({i, false});
    for (std::uint64_t i = 0; i < entries.size(); ++i) plan.push_back({i, true, true});
    ahead.prefetch(plan, [] { return kPassword; });
    for (std::string name = ahead.firstEntry(kPassword); !name.empty(); name = ahead.nextEntry(kPassword)) {
    }
    for (const QVDataEntry& entry : entries) {
        ASSERT_TRUE(ahead.readEntry(entry.name, data, kPassword));
        EXPECT_EQ(data, entry.bytes);
    }
    // The reads followed the plan, so prefetching never stopped, and the workers' opens share the
    // reader's derivation count.
    EXPECT_TRUE(ahead.prefetching()) << "the plan was followed to its end";
    EXPECT_EQ(ahead.keyCache()->derivations(), entries.size());
}

// Every form of archive the zip library reads, Zip64 ones and ones whose end
// record is not the file's last bytes among them: an entry whose local header
// holds another name than the directory gives it is found at the open and
// fails to open, and every other entry reads as written.
TEST_F(ArchiveReaderTest, InEveryFormAnEntryRenamedInItsLocalHeaderIsFoundAndNotRead) {
    const struct {
        const char* what;
        void (*form)(QVArchiveLayout&);
    } forms[] = {
        {"as the zip library writes it", [](QVArchiveLayout&) {}},
        {"a Zip64 end record", [](QVArchiveLayout& l) { l.zip64EndRecord = true; }},
        {"Zip64 central headers", [](QVArchiveLayout& l) { l.zip64Entries = true; }},
        {"Zip64 records and headers", [](QVArchiveLayout& l) { l.zip64EndRecord = l.zip64Entries = true; }},
        {"a comment", [](QVArchiveLayout& l) { l.comment = "a comment"; }},
        {"bytes after the comment", [](QVArchiveLayout& l) { l.comment = "a comment", l.afterComment = "and more"; }},
        {"bytes after an end record without a comment", [](QVArchiveLayout& l) { l.afterComment = std::string(300, 'x'); }},
        {"central headers that start on another disk", [](QVArchiveLayout& l) { l.diskStart = 1; }},
    };
    // One deflated, one AES and one stored entry, so each method is read in every form.
    const std::vector<QVDataEntry> entries = {{"a.pack", sampleBytes(3000, 1), QVEntryMethod::Deflated},
                                              {"b.pack", sampleBytes(3000, 2), QVEntryMethod::Aes256},
                                              {"c.pack", sampleBytes(3000, 3), QVEntryMethod::Stored}};
    for (const auto& form : forms) {
        for (const bool renamed : {false, true}) {
            SCOPED_TRACE(std::string(form.what) + (renamed ? ", b.pack renamed" : ""));
            QVArchiveLayout layout;
            form.form(layout);
            // Only b.pack's local header gets another name; the central directory still calls it
            // b.pack.
            if (renamed) layout.localNames = {{"b.pack", "x.pack"}};
            const auto path = dir_ / "form.pkg";
            QVDataArchiveWriter::writeInLayout(path, entries, kPassword, layout);

            for (const bool ahead : {false, true}) {
                QVArchiveReader reader(path.string());
                // The renamed entry is found when the archive is opened, before any read, with or
                // without prefetching.
                EXPECT_EQ(reader.entriesNamedOtherwise(), renamed ? std::vector<std::string>{"b.pack"} : std::vector<std::string>{});
                if (ahead) reader.prefetch({{0, true}, {1, true}, {2, true}}, [] { return kPassword; });
                for (const QVDataEntry& entry : entries) {
                    std::vector<std::uint8_t> data;
                    if (renamed && entry.name == "b.pack") {
                        // The renamed entry fails to open, while the other two read in full around
                        // it.
                        EXPECT_EQ(errorMessageOf([&] { reader.readEntry(entry.name, data, kPassword); }),
                                  "Unable to open a file: Bad archive");
                        continue;
                    }
                    EXPECT_TRUE(reader.readEntry(entry.name, data, kPassword)) << entry.name;
                    EXPECT_EQ(data, entry.bytes) << entry.name;
                }
            }
        }
    }
}

// Two directories that could each be the one the zip library reads, placing
// the entries apart: which local headers are the entries' is not known, so
// the archive is not opened rather than read with its names unchecked.
TEST_F(ArchiveReaderTest, AnArchiveWhoseLocalHeadersCannotBeFoundIsNotOpened) {
    const auto path = dir_ / "two.pkg";
    QVArchiveLayout layout;
    layout.secondDirectory = true;
    // The layout adds a second directory, so the archive has two candidate directories that place
    // the entries at different offsets.
    QVDataArchiveWriter::writeInLayout(path, {{"a.pack", textBytes("a")}}, kPassword, layout);
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    // The zip library reads this archive, so the refusal below comes from the reader's own check
    // of local headers.
    ASSERT_NE(archive, nullptr) << "the zip library reads it";
    zip_discard(archive);
    EXPECT_EQ(errorMessageOf([&] { QVArchiveReader reader(path.string()); }),
              "system error: Unable to open the archive: its entries' local headers cannot be found: Zip archive "
              "inconsistent");
}
