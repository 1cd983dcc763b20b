/*
 * Exercises the FileUtils singleton inside a fresh temporary folder that becomes the working
 * directory, so relative names resolve there. The tests cover path resolution, binary reads,
 * readFile's result codes for each kind of path, whole-file replacement on write, and reads from
 * two threads at once. Each test creates its own files with writeFile or std::filesystem before
 * calling FileUtils.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/TempDirectory.h"

using engine::FileUtils;

namespace {
void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next line reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}
}  // namespace

TEST(FileUtils, ResolvesRelativeNamesAgainstTheWorkingDirectory) {
    TempDirectory dir({.enter = true});
    std::string cwd = std::filesystem::current_path().string();
    FileUtils* files = FileUtils::getInstance();
    // Relative names are joined to the working directory and a leading "./" is dropped. Absolute
    // paths are returned unchanged, and an empty name stays empty.
    EXPECT_EQ(files->fullPathForFilename("data/data.pkg"), cwd + "/data/data.pkg");
    EXPECT_EQ(files->fullPathForFilename("./shaders/a.vsh"), cwd + "/shaders/a.vsh");
    EXPECT_EQ(files->fullPathForFilename("/etc/hostname"), "/etc/hostname");
    EXPECT_EQ(files->fullPathForFilename(""), "");
}

TEST(FileUtils, ReadsWholeFilesInBinaryMode) {
    TempDirectory dir({.enter = true});
    std::filesystem::create_directory("data");
    // The length 8 is given explicitly because the embedded NUL would otherwise end the string
    // early. The CR LF, NUL, 0x1a and 0xff bytes must all come back unchanged.
    const std::string bytes("a\r\nb\0c\x1a\xff", 8);
    writeFile("data/blob.bin", bytes);

    FileUtils* files = FileUtils::getInstance();
    EXPECT_TRUE(files->isFileExist("data/blob.bin"));
    EXPECT_EQ(files->getStringFromFile("data/blob.bin"), bytes);
    EXPECT_EQ(files->getDataFromFile("data/blob.bin"), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(files->getFileSize("data/blob.bin"), 8);
}

TEST(FileUtils, MissingFilesAndDirectoriesGiveEmptyResults) {
    TempDirectory dir({.enter = true});
    std::filesystem::create_directory("data");
    FileUtils* files = FileUtils::getInstance();
    // A missing file, a directory and an empty name all count as no file and read as empty.
    for (const char* name : {"data/missing.pack", "data", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files->isFileExist(name));
        EXPECT_TRUE(files->getDataFromFile(name).empty());
        EXPECT_EQ(files->getStringFromFile(name), "");
    }
    EXPECT_TRUE(files->isDirectoryExist("data"));
}

TEST(FileUtils, ReadFileTellsWhyNothingWasRead) {
    TempDirectory dir({.enter = true});
    std::filesystem::create_directory("data");
    writeFile("data/blob.bin", std::string("a\0b", 3));
    writeFile("data/empty.pack", "");
    // The named pipe shows that a path which is not a regular file reads as Missing.
    ASSERT_EQ(::mkfifo("data/pipe", 0644), 0);
    using Read = FileUtils::ReadResult;
    const struct {
        const char* name;
        Read result;
        std::size_t size;
    } cases[] = {
        {"data/blob.bin", Read::Read, 3},
        {"data/empty.pack", Read::Read, 0},
        {"data/missing.pack", Read::Missing, 0},
        {"data/blob.bin/inside", Read::Missing, 0},
        {"data", Read::Folder, 0},
        {"data/pipe", Read::Missing, 0},
        {"", Read::Missing, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector starts non-empty, so its final size shows that readFile replaces the
        // contents, and leaves them empty whenever nothing is read.
        std::vector<uint8_t> bytes{1, 2};
        EXPECT_EQ(FileUtils::getInstance()->readFile(c.name, bytes), c.result);
        EXPECT_EQ(bytes.size(), c.size);
    }
}

TEST(FileUtils, WritesReplaceTheWholeFileAndLeaveNoTemporaryBehind) {
    TempDirectory dir({.enter = true});
    FileUtils* files = FileUtils::getInstance();
    // createDirectory makes the nested path a/b in one call.
    ASSERT_TRUE(files->createDirectory("a/b"));
    ASSERT_TRUE(files->writeStringToFile("a much longer first version", "a/b/f.txt"));
    // The shorter second write must leave no tail of the longer first version. The folder must
    // then hold exactly one entry, so no temporary file is left beside it.
    ASSERT_TRUE(files->writeStringToFile("short", "a/b/f.txt"));
    EXPECT_EQ(files->getStringFromFile("a/b/f.txt"), "short");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("a/b"), {}), 1);
    EXPECT_TRUE(files->removeFile("a/b/f.txt"));
    EXPECT_FALSE(files->isFileExist("a/b/f.txt"));
}

TEST(FileUtils, ReadsFromASecondThreadWhileTheMainThreadReads) {
    TempDirectory dir({.enter = true});
    const std::string text(100000, 'q');
    writeFile("big.txt", text);
    bool workerSawAll = true;
    // The worker and the main thread each read the same 100000-byte file 50 times. workerSawAll is
    // written only by the worker and is read after join.
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) workerSawAll = workerSawAll && FileUtils::getInstance()->getStringFromFile("big.txt") == text;
    });
    bool mainSawAll = true;
    for (int i = 0; i < 50; ++i) mainSawAll = mainSawAll && FileUtils::getInstance()->getStringFromFile("big.txt") == text;
    worker.join();
    EXPECT_TRUE(workerSawAll);
    EXPECT_TRUE(mainSawAll);
}
