/*
 * Checks that the folder writer lays entries out as plain files under a data folder, creating
 * subfolders, folder entries and empty files. It also checks that every name is validated before
 * anything is written.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "QVDataFolderWriter.h"
#include "support/TempDir.h"
#include "support/TextBytes.h"

// The keys file is marked Aes256 and the PNG Traditional, yet both read back as their raw bytes,
// so entry methods do not apply to loose files.
TEST(DataFolderWriter, WritesEveryEntryAsAFileUnderTheDataFolder) {
    TempDir dir;
    std::vector<QVDataEntry> entries = {
        {"Keys.pack", textBytes("keys"), QVEntryMethod::Aes256},
        {"QVModelFont.0.attributes.pack", {}, QVEntryMethod::Stored},
        {"empty/", {}},
        {"images/QVModelSprite_7.png", textBytes("\x89PNG"), QVEntryMethod::Traditional},
    };
    QVDataFolderWriter::write(dir / "data", entries);

    EXPECT_EQ(TempDir::readFile(dir / "data/Keys.pack"), textBytes("keys"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data/QVModelFont.0.attributes.pack"));
    // An entry with no bytes still becomes a regular file, zero bytes long.
    EXPECT_EQ(std::filesystem::file_size(dir / "data/QVModelFont.0.attributes.pack"), 0u);
    // The folder entry empty/ becomes a directory without its trailing slash.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data/empty"));
    EXPECT_EQ(TempDir::readFile(dir / "data/images/QVModelSprite_7.png"), textBytes("\x89PNG"));
}

// The valid a.pack comes first in the list. Neither the data folder nor the escaped file may exist
// afterwards, so the bad name must be caught before the first write.
TEST(DataFolderWriter, ChecksEveryNameBeforeWritingAnything) {
    TempDir dir;
    EXPECT_THROW(QVDataFolderWriter::write(dir / "data", {{"a.pack", textBytes("a")}, {"../escape", textBytes("b")}}),
                 std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
    EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
}
