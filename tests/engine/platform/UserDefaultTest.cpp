/*
 * Exercises UserDefault, a process-wide key/value store saved as an XML file in a folder named
 * after the application under the data home. The fixture gives each test a fresh data home and
 * resets the store afterwards. reopen destroys the singleton so the next getInstance reads the
 * file again, which is how every round trip is checked. Tests cover typed values, arbitrary key
 * text, truncated, damaged and foreign files with their numbered copies, leftover temporary files,
 * unwritable paths, and background flushes that serialise on the caller's thread and write on
 * another, or on the caller's own thread when no thread can start.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/NoThreadStarts.h"
#include "support/TempDirectory.h"

using engine::UserDefault;

namespace {
// Every test gets its own data home and starts without a cached store.
class UserDefaultTest : public ::testing::Test {
protected:
    // Set before any getInstance in the test, so the store's path is built from this name.
    UserDefaultTest() { UserDefault::setApplicationName("Test Game"); }
    // The destructor body runs before home_ is destroyed, so the store is dropped while its folder
    // still exists.
    ~UserDefaultTest() override { UserDefault::resetStore(); }

    // Destroying the instance writes pending changes, as a later test checks; getInstance then
    // builds a new store from the file.
    UserDefault* reopen() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // this data home spans each whole test, resetStore included.
    TempDirectory home_{{.asDataHome = true}};
};

// True when a captured line starts with the store's prefix and says the file is damaged; rfind
// from position 0 tests only the prefix.
bool containsDamageLine(const LogCapture& log) {
    for (const auto& line : log.lines())
        if (line.rfind("[UserDefault] ", 0) == 0 && line.find("is damaged") != std::string::npos) return true;
    return false;
}
}  // namespace

TEST_F(UserDefaultTest, LivesUnderTheDataHomeInTheApplicationFolder) {
    // The application name is used as the folder name as it stands, space included.
    EXPECT_EQ(UserDefault::getXMLFilePath(), home_.path() + "/Test Game/UserDefault.xml");
    // The file does not exist until the flush writes it.
    EXPECT_FALSE(UserDefault::isXMLFileExist());
    UserDefault::getInstance()->setIntegerForKey("ZR_Version", 3);
    UserDefault::getInstance()->flush();
    EXPECT_TRUE(UserDefault::isXMLFileExist());
}

// A run that writes nothing (a game that fails to load) leaves no folder behind.
TEST_F(UserDefaultTest, OpeningTheStoreMakesNoFolderUntilItIsWritten) {
    const std::filesystem::path folder = std::filesystem::path(UserDefault::getXMLFilePath()).parent_path();
    UserDefault* store = UserDefault::getInstance();
    // Reading a missing key gives the default and creates nothing on disk.
    EXPECT_EQ(store->getIntegerForKey("QVP_selectedCharacter", 4), 4);
    EXPECT_FALSE(std::filesystem::exists(folder));
    store->setIntegerForKey("QVP_selectedCharacter", 1);
    // flush reports success and creates both the folder and the file.
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "UserDefault.xml"));
}

TEST_F(UserDefaultTest, ValuesWrittenAndFlushedReadBackAfterReopening) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("QVP_Scores", "world:1 2 3;");
    store->setIntegerForKey("QVP_Inventory_count", -7);
    store->setBoolForKey("QVP_fullscreen", true);
    store->setBoolForKey("QVP_removeAds", false);
    store->setFloatForKey("volume", 0.35f);
    // Both values are compared exactly on reading back, so the file's text must carry enough
    // digits for 0.35f and 1/3 to return bit for bit.
    store->setDoubleForKey("precise", 1.0 / 3.0);
    store->flush();

    store = reopen();
    EXPECT_EQ(store->getStringForKey("QVP_Scores"), "world:1 2 3;");
    EXPECT_EQ(store->getIntegerForKey("QVP_Inventory_count"), -7);
    EXPECT_TRUE(store->getBoolForKey("QVP_fullscreen"));
    // A stored false must win over the default true, telling a stored false apart from a missing
    // key.
    EXPECT_FALSE(store->getBoolForKey("QVP_removeAds", true));
    EXPECT_EQ(store->getFloatForKey("volume"), 0.35f);
    EXPECT_EQ(store->getDoubleForKey("precise"), 1.0 / 3.0);
}

TEST_F(UserDefaultTest, MissingOrMistypedValuesGiveTheDefault) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("text", "abc");
    EXPECT_EQ(store->getStringForKey("nothing", "fallback"), "fallback");
    EXPECT_EQ(store->getIntegerForKey("nothing", 42), 42);
    EXPECT_TRUE(store->getBoolForKey("QVP_useModelFullscreen", true));
    // A stored value that does not parse as the asked type gives the default: "abc" read as an
    // integer gives 5, not 0.
    EXPECT_EQ(store->getIntegerForKey("text", 5), 5);
    EXPECT_TRUE(store->getBoolForKey("text", true));
    EXPECT_EQ(store->getDoubleForKey("text", 2.5), 2.5);
}

TEST_F(UserDefaultTest, AcceptsAnyKeyAndValueText) {
    // Markup characters, quotes, line breaks, tabs, non-ASCII text, control bytes and an empty key
    // must all survive the file.
    const std::map<std::string, std::string> pairs = {
        {"ScreenPlayed-Level_1", "1"},
        {"1starts with a digit", "v"},
        {"<markup> & \"quotes\" 'too'", "</userDefault>"},
        {"line\nbreaks\tand\r\nreturns", "  padded  \n"},
        {"ünïcödé ключ 鍵", "значение"},
        {"", "empty key"},
        {"control\x01\x1f", "bytes\x7f\xff"},
    };
    for (const auto& [key, value] : pairs) UserDefault::getInstance()->setStringForKey(key.c_str(), value);
    UserDefault::getInstance()->flush();

    UserDefault* store = reopen();
    // The default "missing" shows a key that did not come back at all.
    for (const auto& [key, value] : pairs) EXPECT_EQ(store->getStringForKey(key.c_str(), "missing"), value) << key;
}

TEST_F(UserDefaultTest, ChangesWithoutFlushAreWrittenWhenTheStoreIsDestroyed) {
    UserDefault::getInstance()->setStringForKey("SettingsJS", "{}");
    // There is no flush; the destroy inside reopen is what writes the value.
    EXPECT_EQ(reopen()->getStringForKey("SettingsJS"), "{}");
}

TEST_F(UserDefaultTest, DeletedValuesStayDeletedAfterReopening) {
    UserDefault::getInstance()->setIntegerForKey("a", 1);
    UserDefault::getInstance()->setIntegerForKey("b", 2);
    UserDefault::getInstance()->flush();
    // The second flush must remove the entry from the file, not only from memory.
    UserDefault::getInstance()->deleteValueForKey("a");
    UserDefault::getInstance()->flush();
    UserDefault* store = reopen();
    EXPECT_EQ(store->getIntegerForKey("a", -1), -1);
    EXPECT_EQ(store->getIntegerForKey("b", -1), 2);
}

TEST_F(UserDefaultTest, ResetDeletesTheFileAndStartsEmpty) {
    UserDefault::getInstance()->setStringForKey("QVP_LockStates", "x");
    UserDefault::getInstance()->flush();
    ASSERT_TRUE(UserDefault::isXMLFileExist());

    // Also drops the cached instance, so the getInstance afterwards starts with nothing.
    UserDefault::resetStore();
    EXPECT_FALSE(UserDefault::isXMLFileExist());
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("QVP_LockStates", "none"), "none");
}

TEST_F(UserDefaultTest, ApplicationNamesCannotLeaveTheDataHome) {
    // Each name must still give a folder directly under the data home whose name does not begin
    // with a dot. So separators, parent steps and leading dots cannot move the store elsewhere or
    // hide it.
    for (const char* name : {"../escape", "a/b", ".hidden", ""}) {
        UserDefault::setApplicationName(name);
        std::filesystem::path path(UserDefault::getXMLFilePath());
        EXPECT_EQ(path.parent_path().parent_path().string(), home_.path()) << name;
        EXPECT_NE(path.parent_path().filename().string()[0], '.') << name;
    }
}

TEST_F(UserDefaultTest, AStoreCutShortAtAnyByteKeepsTheEntriesThatCameThroughWhole) {
    std::map<std::string, std::string> written;
    // Six entries; for example, QVP_Inventory_2 holds "2222:2". The values differ, so a mixed-up
    // read would show.
    for (int i = 0; i < 6; ++i) written["QVP_Inventory_" + std::to_string(i)] = std::to_string(i * 1111) + ":" + std::to_string(i);
    for (const auto& [key, value] : written) UserDefault::getInstance()->setStringForKey(key.c_str(), value);
    UserDefault::getInstance()->flush();
    UserDefault::destroyInstance();
    const std::string path = UserDefault::getXMLFilePath();
    // Read after destroyInstance, so the text is the file exactly as the store left it.
    const std::string whole = engine::FileUtils::getInstance()->getStringFromFile(path);
    ASSERT_FALSE(whole.empty());

    // Tries every prefix of the file, from empty to one byte short of whole.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        // The file is overwritten each round, so whatever the previous round's destroy wrote is
        // replaced.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
        // A fresh capture each round, so the damage check sees only this opening.
        LogCapture log;
        UserDefault* store = UserDefault::getInstance();
        size_t kept = 0;
        for (const auto& [key, value] : written) {
            std::string read = store->getStringForKey(key.c_str(), "<absent>");
            if (read == "<absent>") continue;
            // An entry that is read at all must hold its full value, never a cut one.
            EXPECT_EQ(read, value) << key;
            ++kept;
        }
        // An entry that ends before the cut is always kept.
        size_t wholeEntries = 0;
        for (const auto& [key, value] : written) {
            // Finds the entry's closing "/>" after its quoted key. If that "/>" starts at offset
            // 100, the entry is whole for any cut of 102 or more.
            size_t end = whole.find("/>", whole.find("\"" + key + "\""));
            if (end != std::string::npos && end + 2 <= cut) ++wholeEntries;
        }
        EXPECT_GE(kept, wholeEntries);
        // A cut at or before the last '>' loses the closing tag and must be reported. Cut 0, and
        // cuts that drop only bytes after the last '>', are not checked for a log line here.
        if (cut > 0 && cut <= whole.rfind('>')) {
            EXPECT_TRUE(containsDamageLine(log));
        }
        // Closes the store so the next round opens the next prefix from disk.
        UserDefault::destroyInstance();
    }
}

// Each damaged or foreign store opens with the entries it holds whole, and a
// file that is not a whole store of ours is kept beside it before the next save.
TEST_F(UserDefaultTest, DamagedOrForeignStoresKeepTheirWholeEntriesAndACopy) {
    // One file text, the entries the store must open with, and whether the file must be copied
    // aside as damaged.
    struct Case {
        const char* name;
        std::string text;
        std::map<std::string, std::string> kept;
        bool damagedCopy;
    };
    // The garbage text gets an explicit length so its embedded zero bytes stay in it. A file that
    // is a whole store is not copied, even if it has entries lacking a key or value, entries under
    // another tag, or a repeated key. For a repeated key, the first value is kept.
    const Case cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage<<<", 21), {}, true},
        {"empty file", "", {}, true},
        {"foreign root", "<?xml version=\"1.0\"?><html><entry key=\"a\" value=\"1\"/></html>", {}, true},
        {"cut inside an entry", "<userDefault><entry key=\"a\" value=\"1\"/><entry key=\"b\" val", {{"a", "1"}}, true},
        {"entries without key or value",
         "<userDefault><entry key=\"a\"/><entry value=\"b\"/><other key=\"d\" value=\"4\"/>"
         "<entry key=\"c\" value=\"3\"/></userDefault>",
         {{"c", "3"}},
         false},
        {"a key twice", "<userDefault><entry key=\"a\" value=\"1\"/><entry key=\"a\" value=\"2\"/></userDefault>",
         {{"a", "1"}},
         false},
    };
    const std::string path = UserDefault::getXMLFilePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file and instance.
        UserDefault::resetStore();
        // Copies are numbered, so removing the first number lets each case check for .damaged.1
        // afresh.
        std::filesystem::remove(path + ".damaged.1");
        // Made here so the file can be written before the store has ever saved.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << c.text;

        LogCapture log;
        UserDefault* store = UserDefault::getInstance();
        for (const char* key : {"a", "b", "c", "d"}) {
            auto expected = c.kept.find(key);
            EXPECT_EQ(store->getStringForKey(key, "<absent>"), expected == c.kept.end() ? "<absent>" : expected->second)
                << key;
        }
        // The copy is made while opening, before any save replaces the file.
        EXPECT_EQ(std::filesystem::exists(path + ".damaged.1"), c.damagedCopy);
        if (c.damagedCopy) {
            EXPECT_FALSE(log.lines().empty());
            // The copy holds the damaged file byte for byte.
            EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path + ".damaged.1"), c.text);
        }

        // The next save replaces the damaged file with a whole store. That store holds the kept
        // entries and this one, read back after reopen.
        store->setIntegerForKey("after", 9);
        store = reopen();
        EXPECT_EQ(store->getIntegerForKey("after"), 9);
        for (const auto& [key, value] : c.kept) EXPECT_EQ(store->getStringForKey(key.c_str()), value);
    }
}

// A damaged store found at one start and another at a later start are both
// kept, each under its own number; only the newest copies stay.
TEST_F(UserDefaultTest, EachDamagedStoreIsKeptUnderItsOwnNameAndOnlyTheNewestStay) {
    const std::string path = UserDefault::getXMLFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Two more starts than copies kept, so the two oldest copies must be gone. With K kept, copies
    // 1 and 2 are removed and copies 3 to K+2 remain.
    const int starts = static_cast<int>(UserDefault::kDamagedCopiesKept) + 2;
    for (int start = 1; start <= starts; ++start) {
        // Each start finds a new damaged file, since the previous destroy wrote a good store over
        // it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "damaged store " << start << " <<<";
        UserDefault::getInstance()->setIntegerForKey("start", start);
        // Writes a whole store with this start's number.
        UserDefault::destroyInstance();
    }
    for (int start = 1; start <= starts; ++start) {
        const std::string copy = path + ".damaged." + std::to_string(start);
        // Only the last K start numbers keep their copy.
        const bool kept = start > starts - static_cast<int>(UserDefault::kDamagedCopiesKept);
        EXPECT_EQ(std::filesystem::exists(copy), kept) << copy;
        if (!kept) continue;
        EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(copy), "damaged store " + std::to_string(start) + " <<<");
    }
    // The last destroy wrote the final start number.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("start"), starts);
}

// What a save killed before its rename leaves is removed at the next start;
// the temporary file of a process that still runs may be its save in flight.
TEST_F(UserDefaultTest, TemporaryFilesOfSavesWhoseProcessIsGoneAreRemovedAtStart) {
    const std::string path = UserDefault::getXMLFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Beyond the largest process id Linux hands out.
    const std::string gone = path + ".tmp.2147483600.3";
    // Same pattern with this process's own id, which is running, so the file must stay.
    const std::string running = path + ".tmp." + std::to_string(::getpid()) + ".0";
    // Does not follow the pattern, so it must stay too.
    const std::string other = path + ".tmp.notes";
    for (const std::string& file : {gone, running, other}) std::ofstream(file) << "<userDefault><entry";

    LogCapture log;
    UserDefault::getInstance();
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::exists(other));
    // Exactly one log line from this opening.
    EXPECT_EQ(log.lines().size(), 1u);
    // Removed here so they do not stay in the data home.
    std::filesystem::remove(running);
    std::filesystem::remove(other);
}

namespace {

// The temporary files of saves of the store by that process.
bool hasTemporaryOf(const std::string& storePath, pid_t writer) {
    const std::filesystem::path path(storePath);
    // For example, UserDefault.xml.tmp.4242. for process 4242; the trailing dot keeps process 424
    // from matching 4242's files.
    const std::string prefix = path.filename().string() + ".tmp." + std::to_string(writer) + ".";
    // With an error code, a missing or unreadable folder gives an empty iteration instead of an
    // exception, so the answer is false.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

// A child process that saves the store over and over, each save large enough
// to take a while, until it is killed.
pid_t startSavingChild() {
    // In the parent, fork returns the child's id, or -1 on failure, which the caller's ASSERT_GT
    // catches.
    const pid_t child = ::fork();
    if (child != 0) return child;
    // Only the child gets here; it never returns and ends only through the parent's SIGKILL.
    UserDefault* store = UserDefault::getInstance();
    // 4 << 20 is 4 MiB of 'x', so each save takes long enough for the parent to catch a temporary
    // file.
    const std::string large(4 << 20, 'x');
    for (unsigned n = 0;; ++n) {
        // The counter makes every value differ, so each flush has a changed store to write.
        store->setStringForKey("progress", large + std::to_string(n));
        store->flush();
    }
}

}  // namespace

// A process killed in the middle of a save leaves the last whole store and a
// temporary file; the next start reads the store whole and removes the file.
TEST_F(UserDefaultTest, ASaveKilledHalfwayLeavesAWholeStoreAndTheNextStartNoLitter) {
    // A whole store holding "before" is on disk before any child starts.
    UserDefault::getInstance()->setStringForKey("progress", "before");
    UserDefault::destroyInstance();
    const std::string path = UserDefault::getXMLFilePath();
    bool killedInASave = false;
    // Up to 20 tries, since a kill can land just after a rename.
    for (int attempt = 0; attempt < 20 && !killedInASave; ++attempt) {
        const pid_t child = startSavingChild();
        ASSERT_GT(child, 0);
        // The kill lands while the child's temporary file exists, or just after its rename.
        for (int spins = 0; spins < 10000000 && !hasTemporaryOf(path, child); ++spins) {
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // After waitpid has reaped the child, its id no longer names a process. A temporary file
        // still present means the kill landed mid-save.
        killedInASave = hasTemporaryOf(path, child);
    }
    ASSERT_TRUE(killedInASave);

    LogCapture log;
    const std::string progress = UserDefault::getInstance()->getStringForKey("progress");
    // The value is either the store written before the children or one a child finished, whose
    // value starts with 'x'.
    EXPECT_TRUE(progress == "before" || progress.rfind("xxxx", 0) == 0) << progress.substr(0, 20);
    // The interrupted save's temporary file must not be taken for a damaged store.
    EXPECT_FALSE(containsDamageLine(log));
    std::error_code error;
    // Nothing but the store may remain: the dead child's temporary file must be gone.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path(), error))
        EXPECT_EQ(entry.path().filename().string(), "UserDefault.xml") << "left in the store's folder";
}

TEST_F(UserDefaultTest, AStoreThatCannotBeWrittenIsReportedOnceWithItsPath) {
    struct Case {
        const char* name;
        bool atStartUp;
        // A captureless lambda, converted to a plain function pointer, that breaks the path before
        // the store opens.
        void (*spoil)(const std::string& storePath);
    };
    const Case cases[] = {
        {"its folder is a file", true,
         [](const std::string& storePath) {
             // A regular file takes the folder's name, so the folder can be neither read nor
             // created, and opening already reports it.
             std::ofstream(std::filesystem::path(storePath).parent_path()) << "not a folder";
         }},
        {"the store is a folder", false,
         [](const std::string& storePath) { std::filesystem::create_directories(storePath); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefault::resetStore();
        // Starts from no folder, so each case's spoil makes its own obstacle.
        std::filesystem::remove_all(std::filesystem::path(UserDefault::getXMLFilePath()).parent_path());
        c.spoil(UserDefault::getXMLFilePath());

        LogCapture log;
        UserDefault* store = UserDefault::getInstance();
        // atStartUp says whether opening alone logs a line.
        EXPECT_EQ(log.lines().size(), c.atStartUp ? 1u : 0u);
        for (int i = 0; i < 3; ++i) {
            store->setIntegerForKey("QVP_selectedCharacter", i);
            store->flush();
        }
        // Three failed saves, yet one line in all, counting any from opening.
        ASSERT_EQ(log.lines().size(), 1u);
        // The line names the store's path.
        EXPECT_NE(log.lines()[0].find(UserDefault::getXMLFilePath()), std::string::npos) << log.lines()[0];
        EXPECT_EQ(store->getIntegerForKey("QVP_selectedCharacter"), 2) << "the values stay in memory";
        std::filesystem::remove_all(std::filesystem::path(UserDefault::getXMLFilePath()).parent_path());
    }
}

TEST_F(UserDefaultTest, AValueWithANulByteIsRefusedWithALogLineNeverCut) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("SettingsJS", "{}");
    LogCapture log;
    // The length 10 keeps the zero byte inside the string.
    store->setStringForKey("SettingsJS", std::string("{\"a\":\0\"b\"}", 10));
    EXPECT_EQ(log.lines().size(), 1u);
    // The old value stays in memory and, after reopen, on disk; the refused value is not stored at
    // all.
    EXPECT_EQ(store->getStringForKey("SettingsJS"), "{}");
    EXPECT_EQ(reopen()->getStringForKey("SettingsJS"), "{}");
}

namespace {
std::string fileText(const std::string& path) {
    // Binary mode returns the bytes exactly as they are on disk.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

// The caller serialises; the writer thread writes. A store that has not
// changed is not written again, and a flush or reset waits for the writer, so
// the last save holds and a reset leaves no file.
TEST_F(UserDefaultTest, ABackgroundFlushWritesOnlyAChangedStoreAndPrecedesTheNextFlushOrReset) {
    UserDefault* store = UserDefault::getInstance();
    const std::string path = UserDefault::getXMLFilePath();
    store->setStringForKey("progress", "first");
    std::vector<std::pair<bool, std::string>> reports;
    auto report = [&reports](bool written, const std::string& failure) { reports.emplace_back(written, failure); };
    // Queued because the store changed; the writer thread gets text serialised during this call.
    EXPECT_EQ(store->flushInBackground(report), UserDefault::BackgroundFlush::Queued);
    // Set after queueing, so it must not reach that write.
    store->setStringForKey("progress", "second");
    // Returns once the queued write and its report are done.
    store->waitForBackgroundWrite();
    EXPECT_NE(fileText(path).find("value=\"first\""), std::string::npos) << "what the caller serialised is written";
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].first);

    // "second" has not been written yet, so the store still counts as changed.
    EXPECT_EQ(store->flushInBackground(report), UserDefault::BackgroundFlush::Queued) << "changed since";
    // Waits for the queued write before writing itself, so "second" is the last text on disk.
    store->flush();
    EXPECT_NE(fileText(path).find("value=\"second\""), std::string::npos);
    // Nothing changed since, so nothing is queued and the report is not called; reports stays at
    // 2.
    EXPECT_EQ(store->flushInBackground(report), UserDefault::BackgroundFlush::Unchanged);
    EXPECT_EQ(reports.size(), 2u);

    store->setStringForKey("progress", "third");
    EXPECT_EQ(store->flushInBackground(), UserDefault::BackgroundFlush::Queued);
    // Must wait for the queued "third" write before deleting, or the writer could leave a file
    // behind.
    UserDefault::resetStore();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A write that fails leaves the store marked as changed, so the next save tries again.
TEST_F(UserDefaultTest, AFailedBackgroundWriteIsReportedAndWrittenByTheNextFlush) {
    UserDefault* store = UserDefault::getInstance();
    const std::string path = UserDefault::getXMLFilePath();
    // A folder at the store's path makes the write fail.
    std::filesystem::create_directories(path);
    store->setStringForKey("progress", "kept");
    std::string failure;
    bool written = true;
    LogCapture log;
    // The comma operator sets both variables in one statement.
    store->flushInBackground([&](bool ok, const std::string& why) { written = ok, failure = why; });
    store->waitForBackgroundWrite();
    EXPECT_FALSE(written);
    EXPECT_FALSE(failure.empty());
    // The store keeps the last failure text, the same one the report received.
    EXPECT_EQ(store->writeFailure(), failure);
    std::filesystem::remove_all(path);
    // The store is still marked changed after the failure, so this flush writes "kept".
    EXPECT_TRUE(store->flush());
    EXPECT_NE(fileText(path).find("value=\"kept\""), std::string::npos);
}

// A system out of threads: the background write is done on the caller's
// thread, and nothing is left waiting for a writer that does not exist.
TEST_F(UserDefaultTest, WithoutAWriterThreadABackgroundFlushWritesOnTheCallersThread) {
    UserDefault* store = UserDefault::getInstance();
    const std::string path = UserDefault::getXMLFilePath();
    NoThreadStarts noThreads;
    LogCapture log;
    store->setStringForKey("progress", "first");
    std::vector<bool> reports;
    // Value-initialised so it holds a defined value even if the call throws.
    UserDefault::BackgroundFlush result{};
    // A thread that cannot start must not escape as an exception.
    ASSERT_NO_THROW(result = store->flushInBackground(
                        [&reports](bool written, const std::string&) { reports.push_back(written); }));
    // Written synchronously, with the report run before the call returns.
    EXPECT_EQ(result, UserDefault::BackgroundFlush::WrittenHere);
    EXPECT_NE(fileText(path).find("value=\"first\""), std::string::npos);
    EXPECT_EQ(reports, std::vector<bool>{true});
    // The synchronous write cleared the changed mark.
    EXPECT_EQ(store->flushInBackground(), UserDefault::BackgroundFlush::Unchanged);

    store->setStringForKey("progress", "second");
    // Succeeds although no writer thread exists.
    EXPECT_TRUE(store->flush());
    EXPECT_NE(fileText(path).find("value=\"second\""), std::string::npos);
    EXPECT_EQ(log.lines().size(), 1u) << "said once";
}
