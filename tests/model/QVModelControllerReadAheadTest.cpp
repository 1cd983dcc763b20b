// Loading from the archive with its entries opened and read ahead on worker
// threads: the same models as from loose files, failures at the step that
// reads the entry, and no worker left once a load ends or is abandoned.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "model/LoadingTestSupport.h"
#include "model/QVArchiveReader.h"
#include "model/QVModelClassTable.h"
#include "support/LogCapture.h"
#include "support/Eventually.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Counts this process's threads by the per-thread entries Linux lists under /proc/self/task.
std::size_t threadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}


// Compares read-ahead loads from an archive with loose-file loads, and tracks the worker threads
// the reader starts.
class ArchiveReadAhead : public GameDataTest {
protected:
    // One model of every class, families of children, and a chain of port
    // links; a few records a file, so that each pass has many entries.
    QVGameDataWriter everyClassGame() {
        // Three records a file, so both passes run over many entries.
        QVGameDataWriter writer(3);
        writer.add(controller->createModel("QVModelGeneralSettings"));
        std::shared_ptr<QVModel> parent;
        std::size_t i = 0;
        for (const QVModelClassRow& row : modelClassTable()) {
            if (std::string(row.className) == "QVModelGeneralSettings") continue;
            std::shared_ptr<QVModel> model = controller->createModel(row.className);
            // i starts at 0, so the first model handled becomes a parent; every fifth becomes a
            // parent and the four after it become its children, and parent is never null here.
            if (i++ % 5 == 0)
                parent = model;
            else
                parent->appendChild(model, true);
            writer.add(model);
        }
        addPortChain(writer, 12);
        return writer;
    }

    static void addPortChain(QVGameDataWriter& writer, std::size_t count) {
        std::vector<std::shared_ptr<PortTestModel>> models;
        for (std::size_t i = 0; i < count; ++i) models.push_back(PortTestModel::make("p" + std::to_string(i)));
        for (std::size_t i = 0; i + 1 < count; ++i) models[i]->out->connect(models[i + 1]->in, true);
        for (const auto& model : models) writer.add(model);
    }

    // Every registered model's records, by id.
    std::map<std::uint32_t, Bytes> loadedRecords() const {
        std::map<std::uint32_t, Bytes> records;
        // Walks every id up to the highest registered one and skips the gaps.
        for (std::uint32_t id = 1; id <= controller->highestRegisteredId(); ++id) {
            std::shared_ptr<QVModel> model = controller->getModelById(id);
            if (!model) continue;
            Bytes bytes = QVGameDataWriter::packAttributes({model});
            const Bytes links = QVGameDataWriter::packConnections({model});
            // Attributes and connections are packed together, so two loads compare equal only if
            // both records match byte for byte.
            bytes.insert(bytes.end(), links.begin(), links.end());
            records.emplace(id, std::move(bytes));
        }
        return records;
    }

    // Damages the data of the named entry of the archive, past the AES header.
    static void damageEntry(const std::string& archive, const std::string& name) {
        Bytes bytes = TempDir::readFile(archive);
        auto found = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
        ASSERT_NE(found, bytes.end());
        const std::size_t nameAt = std::size_t(found - bytes.begin());
        // The name's first match is taken as being in the entry's ZIP local header, which has 30
        // fixed bytes before the name.
        const std::size_t header = nameAt - 30;
        // The extra-field length is the little-endian 16-bit value at header offsets 28 and 29;
        // the data starts after the name and that field.
        const std::size_t dataStart = nameAt + name.size() + (bytes[header + 28] | bytes[header + 29] << 8);
        bytes[dataStart + 20] ^= 0x5A;
        TempDir::writeFile(archive, bytes);
    }
};

TEST_F(ArchiveReadAhead, LooseFilesAndBothArchivesGiveTheSameModels) {
    const QVGameDataWriter writer = everyClassGame();
    struct Form {
        const char* name;
        bool archive;
        QVEntryMethod method;
    };
    const Form forms[] = {{"loose files", false, QVEntryMethod::Stored},
                          {"deflated archive", true, QVEntryMethod::Deflated},
                          {"AES archive", true, QVEntryMethod::Aes256}};
    // Filled from the first form, loose files; the two archive forms must match it.
    std::map<std::uint32_t, Bytes> expected;
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        if (form.archive)
            writeArchive(writer, [&form](const std::string&) { return form.method; });
        else
            writeFolder(writer);
        loadWhole();
        ASSERT_FALSE(controller->loadFailed()) << controller->errorText();
        const std::map<std::uint32_t, Bytes> records = loadedRecords();
        EXPECT_EQ(records.size(), writer.models().size());
        if (expected.empty())
            expected = records;
        else
            EXPECT_TRUE(records == expected) << "a model's record differs";
        resetController();
        std::filesystem::remove_all("data");
    }
}

TEST_F(ArchiveReadAhead, ADamagedEntryFailsAtTheStepThatReadsItWhileLaterOnesWereReadAhead) {
    QVGameDataWriter writer(1);
    writer.add(controller->createModel("QVModelGeneralSettings"));
    addPortChain(writer, 20);
    writeArchive(writer);
    const std::string damaged = "PortTestModel.6.attributes.pack";
    damageEntry("data/data.pkg", damaged);

    ASSERT_TRUE(controller->openDataArchive("data/data.pkg", password()));
    controller->clean();
    // step() returns true once the load ends, so each step before the damaged entry must return
    // false; 100 bounds the walk.
    for (int steps = 0; steps < 100 && controller->loadingState().currentName != damaged; ++steps)
        ASSERT_FALSE(step());
    ASSERT_EQ(controller->loadingState().currentName, damaged) << "the step before chose the damaged entry";
    const QVArchiveReader* reader = controller->archiveReader();
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->prefetching()) << "the steps followed the plan";
    // Polls until the workers have read at least two entries ahead of the current one.
    EXPECT_TRUE(eventually([reader] { return reader->entriesReadAhead() >= 2; })) << "entries after it are read";

    LogCapture log;
    // The step that reads the damaged entry ends the load.
    EXPECT_TRUE(step());
    EXPECT_TRUE(controller->loadFailed());
    EXPECT_EQ(controller->errorText(), "Unable to load data");
    EXPECT_TRUE(log.contains("[QVModelController] load data - fail: " + damaged + ": Unable to read the file: Bad archive"));
    // p0 to p5 each have their own file ahead of the damaged one, which gives six models.
    EXPECT_EQ(controller->getModels<PortTestModel>().size(), 6u) << "the entries before it stay loaded";
    EXPECT_FALSE(reader->prefetching()) << "the failed load's workers are gone";
}

TEST_F(ArchiveReadAhead, LaterEntriesOfANameHeldTwiceAreLeftOutOfThePlanAsTheWalkLeavesThemOut) {
    QVGameDataWriter writer(1);
    writer.add(controller->createModel("QVModelGeneralSettings"));
    addPortChain(writer, 12);
    std::vector<QVDataEntry> entries = writer.entries(QVEntryMethod::Aes256);
    const std::size_t expectedModels = writer.models().size();
    // Unreadable records under names already held: reading them would fail the load.
    entries.insert(entries.begin() + std::ptrdiff_t(entries.size() / 2),
                   {{"PortTestModel.1.attributes.pack", {0xC1, 0xC1}, QVEntryMethod::Aes256},
                    {"QVModelGeneralSettings.0.attributes.pack", {0xC1}, QVEntryMethod::Aes256}});
    resetController();
    // The archive writer takes the plain password, recovered from the scrambled form the
    // controller uses.
    QVDataArchiveWriter::writeWithRepeatedNames("data/data.pkg", entries, QVArchivePassword::unscramble(password()));
    controller->setArchiveMode(true);

    ASSERT_TRUE(controller->openDataArchive("data/data.pkg", password()));
    controller->clean();
    // Steps through pass 0; one more step moves the load into pass 1.
    for (int steps = 0; steps < 100 && controller->loadingState().stage == 0; ++steps) ASSERT_FALSE(step());
    ASSERT_FALSE(step());
    ASSERT_EQ(controller->loadingState().stage, 1);
    const QVArchiveReader* reader = controller->archiveReader();
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->prefetching()) << "a whole pass walked past the repeated names on the plan";

    stepToEnd();
    EXPECT_FALSE(controller->loadFailed()) << controller->errorText();
    // The model count matches what was written, so the repeated records were never read.
    EXPECT_EQ(controller->modelCount(), expectedModels);
}

TEST_F(ArchiveReadAhead, NoWorkerOutlivesALoadThatEndsOrIsAbandoned) {
    QVGameDataWriter writer(1);
    writer.add(controller->createModel("QVModelGeneralSettings"));
    addPortChain(writer, 30);
    writeArchive(writer);
    // The baseline is taken before any load starts workers.
    const std::size_t before = threadCount();

    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"loaded whole", [this] { stepToEnd(); }},
        {"abandoned and cleaned", [this] { controller->clean(); }},
        {"abandoned and the archive closed", [this] { controller->closeArchive(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(controller->openDataArchive("data/data.pkg", password()));
        controller->clean();
        // Five steps are enough for the reader to have started workers.
        for (int i = 0; i < 5; ++i) ASSERT_FALSE(step());
        EXPECT_GT(threadCount(), before) << "workers read ahead";
        c.end();
        // The count is back to the baseline straight after the end, with no wait, so ending or
        // abandoning a load joins its workers.
        EXPECT_EQ(threadCount(), before);
    }
}

}  // namespace
