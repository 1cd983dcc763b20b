/*
 * Checks the data archive writer by reopening its output with the zip library directly. The tests
 * cover each entry's compression and encryption codes, entry order and folder entries, the default
 * build password, and the rejection of unsound names or a missing password. They also check that a
 * failed write leaves an older archive's bytes unchanged. ZipArchive wraps a read-only handle and
 * reads entries by name with the shared password. The last test walks entries by index instead,
 * because a lookup by name cannot tell apart entries that share a name.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "QVDataArchiveWriter.h"
#include "model/QVArchivePassword.h"
#include "support/TempDir.h"
#include "support/TextBytes.h"

namespace {

// Used for every write and read below; the failed-write test also checks that no error message
// contains it.
const std::string kPassword = "archive password 123";


// Opens what the writer made with the zip library alone, apart from the player's reader.
class ZipArchive {
public:
    // The error code is filled in only when opening fails, and the constructor then reports it in
    // its exception.
    explicit ZipArchive(const std::filesystem::path& path) {
        int error = 0;
        // ZIP_CHECKCONS asks the library for stricter consistency checks on open, so a malformed
        // archive fails here rather than on a later read.
        archive_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (archive_ == nullptr) throw std::runtime_error("zip_open failed: " + std::to_string(error));
    }
    // zip_discard frees the handle without writing anything back, which is all a read-only handle
    // needs.
    ~ZipArchive() { zip_discard(archive_); }

    zip_stat_t stat(const std::string& name) const {
        zip_stat_t st;
        // Throws instead of returning an unfilled struct when no entry has that name.
        if (zip_stat(archive_, name.c_str(), 0, &st) != 0) throw std::runtime_error("no entry " + name);
        return st;
    }

    // The password goes to every entry, encrypted or not, and the stored and deflated cases still
    // read back with it.
    std::string read(const std::string& name, const std::string& password) const {
        zip_file_t* file = zip_fopen_encrypted(archive_, name.c_str(), 0, password.c_str());
        if (file == nullptr) throw std::runtime_error("cannot open " + name);
        // The buffer is sized from the entry's uncompressed size, so one zip_fread must fill it
        // exactly; any shorter count throws.
        std::string text(stat(name).size, '\0');
        zip_int64_t n = zip_fread(file, text.data(), text.size());
        zip_fclose(file);
        if (n != static_cast<zip_int64_t>(text.size())) throw std::runtime_error("cannot read " + name);
        return text;
    }

    zip_int64_t entryCount() const { return zip_get_num_entries(archive_, 0); }

private:
    zip_t* archive_ = nullptr;
};

}  // namespace

// Writes one entry per method, all with the same text, into a single archive. Each entry must
// report the matching libzip compression and encryption codes and give the text back unchanged;
// traditional and AES entries are still deflated underneath.
TEST(DataArchiveWriter, WritesEachEntryWithItsMethod) {
    struct Case {
        QVEntryMethod method;
        zip_int32_t compression;
        zip_uint16_t encryption;
    };
    const Case cases[] = {
        {QVEntryMethod::Stored, ZIP_CM_STORE, ZIP_EM_NONE},
        {QVEntryMethod::Deflated, ZIP_CM_DEFLATE, ZIP_EM_NONE},
        {QVEntryMethod::Traditional, ZIP_CM_DEFLATE, ZIP_EM_TRAD_PKWARE},
        {QVEntryMethod::Aes256, ZIP_CM_DEFLATE, ZIP_EM_AES_256},
    };
    // 5000 repeats of one letter plus a three-letter tail make 5003 bytes. That compresses well,
    // and the tail shows the whole text came back, not just a prefix.
    std::string text(5000, 'q');
    text += "end";
    std::vector<QVDataEntry> entries;
    // Each name takes the vector's size before the push, giving entry0 to entry3 in case order,
    // which the read loop relies on when it pairs entries[i] with cases[i].
    for (const auto& c : cases) entries.push_back({"entry" + std::to_string(entries.size()), textBytes(text), c.method});
    TempDir dir;
    // The data subfolder does not exist in the fresh temporary folder, so the writer has to create
    // it.
    QVDataArchiveWriter::write(dir / "data/data.pkg", entries, kPassword);

    ZipArchive archive(dir / "data/data.pkg");
    // Exactly four entries, one per case, so the writer adds no entries of its own.
    ASSERT_EQ(archive.entryCount(), 4);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        zip_stat_t st = archive.stat(entries[i].name);
        EXPECT_EQ(st.comp_method, cases[i].compression);
        EXPECT_EQ(st.encryption_method, cases[i].encryption);
        EXPECT_EQ(archive.read(entries[i].name, kPassword), text);
    }
}

// A name ending in a slash with no bytes is a folder entry. The indexes 0, 1 and 2 show the given
// order is kept rather than sorted, since z.pack would not come first alphabetically.
TEST(DataArchiveWriter, WritesFoldersAndKeepsEntryOrder) {
    TempDir dir;
    QVDataArchiveWriter::write(dir / "data.pkg",
                               {{"z.pack", textBytes("z")}, {"images/", {}}, {"images/a.png", textBytes("png")}},
                               kPassword);
    ZipArchive archive(dir / "data.pkg");
    EXPECT_EQ(archive.stat("z.pack").index, 0u);
    EXPECT_EQ(archive.stat("images/").index, 1u);
    EXPECT_EQ(archive.stat("images/a.png").index, 2u);
}

TEST(DataArchiveWriter, UsesTheBuildsPasswordByDefault) {
    TempDir dir;
    // No password argument is passed here, so the entry must be encrypted with the build's own
    // password.
    QVDataArchiveWriter::write(dir / "data.pkg", {{"Keys.pack", textBytes("keys"), QVEntryMethod::Aes256}});
    ZipArchive archive(dir / "data.pkg");
    // The AES entry must open with the result of unscrambling the scrambled build password.
    EXPECT_EQ(archive.read("Keys.pack", QVArchivePassword::unscramble(QVArchivePassword::scrambled())), "keys");
}

// Every case must throw invalid_argument and leave no file behind. A fresh TempDir per case keeps
// one case's output from hiding another's.
TEST(DataArchiveWriter, RejectsWhatCannotMakeASoundArchive) {
    struct Case {
        const char* what;
        std::vector<QVDataEntry> entries;
        std::string password;
    };
    // Names are refused when empty, absolute, climbing with .., using a backslash or holding an
    // empty component; an encrypted entry is refused without a password.
    const Case cases[] = {
        {"no entries", {}, kPassword},
        {"empty name", {{"", textBytes("x")}}, kPassword},
        {"absolute name", {{"/etc/x", textBytes("x")}}, kPassword},
        {"parent folder", {{"images/../../x", textBytes("x")}}, kPassword},
        {"backslash", {{"images\\x", textBytes("x")}}, kPassword},
        {"empty component", {{"images//x", textBytes("x")}}, kPassword},
        {"encrypted without password", {{"x", textBytes("x"), QVEntryMethod::Traditional}}, ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        EXPECT_THROW(QVDataArchiveWriter::write(dir / "data.pkg", c.entries, c.password), std::invalid_argument)
            << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "data.pkg")) << c.what;
    }
}

// A duplicate name makes the second write throw. The earlier archive's bytes must survive, and the
// message must not contain the password.
TEST(DataArchiveWriter, AFailedWriteLeavesTheEarlierArchiveAlone) {
    TempDir dir;
    QVDataArchiveWriter::write(dir / "data.pkg", {{"old", textBytes("old")}}, kPassword);
    // Byte snapshot of the first archive, compared after the failed write.
    auto before = TempDir::readFile(dir / "data.pkg");
    try {
        QVDataArchiveWriter::write(dir / "data.pkg", {{"twice", textBytes("1")}, {"twice", textBytes("2")}}, kPassword);
        // Reached only if the write returned normally.
        ADD_FAILURE() << "a duplicate name was written";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).find(kPassword), std::string::npos);
    }
    EXPECT_EQ(TempDir::readFile(dir / "data.pkg"), before);
}

// Unlike write, writeWithRepeatedNames accepts repeated names. Each of the three "a" entries keeps
// its own method and contents, in the order given.
TEST(DataArchiveWriter, WritesEntriesThatShareANameWhenAsked) {
    TempDir dir;
    const auto path = dir / "repeated.pkg";
    QVDataArchiveWriter::writeWithRepeatedNames(path,
                                                {{"a", textBytes("first")},
                                                 {"b", textBytes("b")},
                                                 {"a", textBytes("second"), QVEntryMethod::Aes256},
                                                 {"a", textBytes("third"), QVEntryMethod::Stored}},
                                                kPassword);
    int error = 0;
    // Opened by hand and walked by index, since ZipArchive's lookup by name would reach only one
    // of the "a" entries.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << error;
    std::vector<std::string> names;
    std::vector<std::string> contents;
    for (zip_uint64_t i = 0; i < zip_uint64_t(zip_get_num_entries(archive, 0)); ++i) {
        // ZIP_FL_ENC_RAW returns the stored name bytes without any encoding conversion.
        names.push_back(zip_get_name(archive, i, ZIP_FL_ENC_RAW));
        zip_stat_t st;
        zip_stat_index(archive, i, 0, &st);
        // The password is passed at every index; the AES entry "second" cannot be read without it.
        zip_file_t* file = zip_fopen_index_encrypted(archive, i, 0, kPassword.c_str());
        ASSERT_NE(file, nullptr);
        std::string text(st.size, '\0');
        EXPECT_EQ(zip_fread(file, text.data(), text.size()), zip_int64_t(text.size()));
        zip_fclose(file);
        contents.push_back(text);
    }
    zip_discard(archive);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a", "a"}));
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "b", "second", "third"}));
}
