/*
 * Tests QVArchivePrefetcher, which reads the entries of a plan on worker threads ahead of one
 * taker, and its use through QVArchiveReader::prefetch. Each test writes an archive with
 * QVDataArchiveWriter into a TempDir and builds a plan of QVPlannedEntry values, each an index and
 * a read flag. It then either takes entries in plan order and checks their bytes and errors, or
 * polls readyCount or the key cache's derivation count with eventually to see how far the workers
 * run ahead of the window. Passwords reach the workers only through a callback, so a wrong
 * callback shows how failures are carried to the taker.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <zip.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "QVDataArchiveWriter.h"
#include "model/QVAesEntryCipher.h"
#include "model/QVArchiveDirectory.h"
#include "model/QVArchivePrefetcher.h"
#include "model/QVArchiveReader.h"
#include "support/Eventually.h"
#include "support/TempDir.h"

namespace {

// The writer and every password callback use this same password, so any failed open in these tests
// comes from a deliberately different callback.
const std::string kReadAheadPassword = "read ahead 41";

class ArchivePrefetcherTest : public ::testing::Test {
protected:
    // Entries "e0" … named after their index, each holding its own name.
    std::string writeArchive(std::size_t count, QVEntryMethod method) {
        // Each entry's bytes are its own name, e.g. "e12" holds 'e', '1', '2', so a test can check
        // contents from the index alone; every call overwrites data.pkg in the same directory.
        std::vector<QVDataEntry> entries;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = "e" + std::to_string(i);
            entries.push_back({name, std::vector<std::uint8_t>(name.begin(), name.end()), method});
        }
        const auto path = dir_ / "data.pkg";
        QVDataArchiveWriter::write(path, entries, kReadAheadPassword);
        return path.string();
    }

    // Opens the archive read-only with the zip library only so QVArchiveDirectory::read can parse
    // it, then discards the handle; the test goes on using the returned directory after that. A
    // failed open gives nullptr, which the prefetcher takes as no directory.
    static std::shared_ptr<const QVArchiveDirectory> directoryOf(const std::string& path) {
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
        if (!archive) return nullptr;
        std::shared_ptr<const QVArchiveDirectory> directory = QVArchiveDirectory::read(path, archive);
        zip_discard(archive);
        return directory;
    }

    // A plan in archive order with every entry to be read, not just opened.
    static std::vector<QVPlannedEntry> readAll(std::size_t count) {
        std::vector<QVPlannedEntry> plan;
        for (std::size_t i = 0; i < count; ++i) plan.push_back({i, true});
        return plan;
    }

    TempDir dir_;
};


TEST(ArchivePrefetcherWorkers, LeaveOneCoreToTheTakerAndStayFew) {
    struct Case {
        unsigned cores;
        std::size_t workers;
    };
    // Cores minus one, at least one, at most eight: 0, 1 and 2 cores all give 1; 4 gives 3,
    // leaving one core to the taker; 64 is capped at 8.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{4, 3}, Case{8, 7}, Case{64, 8}}) {
        SCOPED_TRACE(c.cores);
        EXPECT_EQ(QVArchivePrefetcher::workersFor(c.cores), c.workers);
    }
}

// A process kept to one core gets the worker of one core, however many the
// machine has. Kept to one, so that the test runs wherever the process may use
// two (CI's `taskset -c 0,1`); counting the machine's cores instead shows on
// any machine of three or more, where they get more than one worker.
TEST_F(ArchivePrefetcherTest, WorkersFitTheCoresTheProcessMayUse) {
    // Saves the current affinity mask so it can be restored; with fewer than two allowed cores,
    // narrowing to one would show nothing, so the test is skipped.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    if (CPU_COUNT(&all) < 2) GTEST_SKIP() << "needs two cores";
    cpu_set_t one;
    CPU_ZERO(&one);
    // Builds a mask with only the first CPU the process is allowed to use, then pins the process
    // to it.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const std::string path = writeArchive(20, QVEntryMethod::Deflated);
    std::size_t workers = 0;
    {
        // The inner scope ends the prefetcher while the process is still pinned, before the
        // original mask is put back.
        QVArchivePrefetcher prefetcher(path, readAll(20), [] { return kReadAheadPassword; });
        workers = prefetcher.workerCount();
    }
    // The mask is restored before the check, so the expectation's outcome does not leave later
    // tests pinned to one core.
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(workers, QVArchivePrefetcher::workersFor(1));
}

// With the archive's directory the workers share one file; what it declines
// (traditional encryption) still goes through a zip handle of their own.
TEST_F(ArchivePrefetcherTest, EntriesComeInPlanOrderWithTheirBytes) {
    // Every method is read both through the shared directory and through per-worker zip handles,
    // the two paths the prefetcher has.
    for (bool withDirectory : {false, true}) {
        for (QVEntryMethod method : {QVEntryMethod::Aes256, QVEntryMethod::Deflated, QVEntryMethod::Traditional}) {
            SCOPED_TRACE(std::string(withDirectory ? "directory, " : "zip handles, ") + std::to_string(int(method)));
            const std::string path = writeArchive(30, method);
            std::vector<QVPlannedEntry> plan = readAll(30);
            // Swapping two entries makes the plan differ from archive order; entry 7 is then only
            // opened, so it must arrive with empty data.
            std::swap(plan[3], plan[20]);
            plan[7].read = false;
            QVArchivePrefetcher prefetcher(path, plan, [] { return kReadAheadPassword; }, nullptr,
                                           withDirectory ? directoryOf(path) : nullptr);

            for (const QVPlannedEntry& planned : plan) {
                // nextIs must name the planned index before take is called, confirming the order
                // is the plan's and not the workers' finishing order.
                ASSERT_TRUE(prefetcher.nextIs(planned.index));
                QVPrefetchedEntry entry = prefetcher.take();
                ASSERT_TRUE(entry.done);
                EXPECT_FALSE(entry.openError);
                EXPECT_FALSE(entry.readError);
                const std::string expected = planned.read ? "e" + std::to_string(planned.index) : "";
                EXPECT_EQ(std::string(entry.data.begin(), entry.data.end()), expected);
            }
            // Once every planned entry is taken, nextIs is false for any index.
            EXPECT_FALSE(prefetcher.nextIs(0)) << "the plan is used up";
        }
    }
}

TEST_F(ArchivePrefetcherTest, NoMoreThanTheWindowWaitsUntaken) {
    // Forty entries against a smaller window: the workers fill the window, then must stop rather
    // than read on.
    const std::string path = writeArchive(40, QVEntryMethod::Deflated);
    QVArchivePrefetcher prefetcher(path, readAll(40), [] { return kReadAheadPassword; });
    const std::size_t window = prefetcher.windowSize();
    ASSERT_LT(window, 40u);

    ASSERT_TRUE(eventually([&] { return prefetcher.readyCount() == window; }));
    // The pause gives any worker that wrongly ignores the window time to push readyCount past it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(prefetcher.readyCount(), window) << "the workers wait for the taker";
    // A worker is woken for room of two entries, not for each: waking costs the taker.
    prefetcher.take();
    prefetcher.take();
    EXPECT_TRUE(eventually([&] { return prefetcher.readyCount() == window; })) << "two taken, two more read";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(prefetcher.readyCount(), window) << "and no more";
}

// Entries only opened hold no bytes: the workers open them all ahead, so that
// their keys are derived before the walk reaches them.
TEST_F(ArchivePrefetcherTest, EntriesOnlyOpenedAreOpenedAheadPastTheWindow) {
    // Every entry is only opened and holds no bytes, so all forty may become ready even though the
    // window is smaller.
    const std::string path = writeArchive(40, QVEntryMethod::Aes256);
    std::vector<QVPlannedEntry> plan = readAll(40);
    for (QVPlannedEntry& entry : plan) entry.read = false;
    QVArchivePrefetcher prefetcher(path, plan, [] { return kReadAheadPassword; });
    ASSERT_LT(prefetcher.windowSize(), 40u);
    EXPECT_TRUE(eventually([&] { return prefetcher.readyCount() == 40; }));
}

TEST_F(ArchivePrefetcherTest, FailuresWaitForTheTakerAsTheReadersOwn) {
    const std::string path = writeArchive(4, QVEntryMethod::Aes256);
    for (bool withDirectory : {false, true}) {
        SCOPED_TRACE(withDirectory ? "directory" : "zip handles");
        // The callback's wrong password makes every open fail; the failure is stored in the
        // entry's openError rather than thrown on a worker thread.
        QVArchivePrefetcher prefetcher(path, readAll(4), [] { return std::string("wrong"); }, nullptr,
                                       withDirectory ? directoryOf(path) : nullptr);
        QVPrefetchedEntry entry = prefetcher.take();
        ASSERT_TRUE(entry.done);
        ASSERT_TRUE(entry.openError);
        try {
            std::rethrow_exception(entry.openError);
        } catch (const std::runtime_error& error) {
            // Rethrowing gives the same message the reader raises for a wrong password on its own,
            // so callers see one error either way.
            EXPECT_STREQ(error.what(), "Unable to open a file: Error P17");
        }
    }
}

// Workers kept back by the window derive the keys of the entries the walk will
// only open, so that the walk does not wait for them when it gets there.
TEST_F(ArchivePrefetcherTest, KeysOfEntriesPastTheWindowAreDerivedWhileTheReadsWait) {
    // Entries 0 to 19 are read and 20 to 29 only opened; with the window under twenty, the reads
    // stall while the remaining workers derive the keys of the open-only tail.
    const std::string path = writeArchive(30, QVEntryMethod::Aes256);
    std::vector<QVPlannedEntry> plan = readAll(30);
    for (std::size_t i = 20; i < 30; ++i) plan[i].read = false;
    // A shared key cache is handed to the prefetcher so the test can count how many key
    // derivations happen.
    auto keys = std::make_shared<QVAesKeyCache>();
    QVArchivePrefetcher prefetcher(path, plan, [] { return kReadAheadPassword; }, keys, directoryOf(path));
    ASSERT_LT(prefetcher.windowSize(), 20u);
    // All thirty derivations happen before anything is taken, while readyCount stays within the
    // window.
    EXPECT_TRUE(eventually([&] { return keys->derivations() == 30; })) << "nothing was taken yet";
    EXPECT_LE(prefetcher.readyCount(), prefetcher.windowSize());
    for (const QVPlannedEntry& planned : plan) {
        QVPrefetchedEntry entry = prefetcher.take();
        ASSERT_TRUE(entry.done);
        // A read entry's size is its name's length, e.g. index 12 gives "e12" of 3 bytes;
        // open-only entries carry none.
        EXPECT_EQ(entry.data.size(), planned.read ? std::to_string(planned.index).size() + 1 : 0u);
    }
    // Taking every entry adds no derivations, so keys derived ahead are reused rather than derived
    // again.
    EXPECT_EQ(keys->derivations(), 30u) << "each entry's keys derived once";
}

TEST_F(ArchivePrefetcherTest, AReaderLeavingThePlanCarriesOnWithoutIt) {
    const std::string path = writeArchive(10, QVEntryMethod::Aes256);
    // Every entry is in the plan as open-only, so the reader's walk is what drives the prefetcher.
    QVArchiveReader reader(path);
    std::vector<QVPlannedEntry> plan;
    for (std::uint64_t i = 0; i < 10; ++i) plan.push_back({i, false});
    reader.prefetch(plan, [] { return kReadAheadPassword; });

    EXPECT_EQ(reader.firstEntry(kReadAheadPassword), "e0");
    EXPECT_EQ(reader.nextEntry(kReadAheadPassword), "e1");
    EXPECT_TRUE(reader.prefetching());
    std::vector<std::uint8_t> data;
    // Reading the entry the walk just reached keeps the plan going, though its bytes were not
    // fetched ahead.
    ASSERT_TRUE(reader.readEntry("e1", data, kReadAheadPassword)) << "opened ahead for the walk only, read now";
    EXPECT_EQ(std::string(data.begin(), data.end()), "e1");
    // Entry 7 is out of the plan's order, so the reader stops prefetching and reads it itself.
    ASSERT_TRUE(reader.readEntry("e7", data, kReadAheadPassword));
    EXPECT_EQ(std::string(data.begin(), data.end()), "e7");
    EXPECT_FALSE(reader.prefetching()) << "a read out of the plan's order ends it";
    // The walk moved to e7 with that read, so it continues from there without the prefetcher.
    EXPECT_EQ(reader.nextEntry(kReadAheadPassword), "e8");
}

}  // namespace
