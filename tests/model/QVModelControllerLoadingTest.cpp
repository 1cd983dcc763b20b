/*
 * Tests how the model controller loads game data that a test writer produced, either as loose
 * files in a data folder or as one archive. It checks which files start-up reads and in what
 * order, and how a load splits into steps whose progress covers a first attributes pass (0 to 50)
 * and a second connections pass (50 to 100). It also checks how missing keys, unreadable archives,
 * bad record bytes and a wrong password end a load as failed, and how raw record buffers are
 * registered. GameDataLoading builds three small games; RecordLoading packs three records once and
 * feeds byte buffers straight to loadRecords. Each loop over storage forms resets the controller
 * and deletes the data folder, so every case starts from nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "model/LoadingTestSupport.h"
#include "model/QVModelGeneralSettings.h"
#include "model/QVMessagePackMap.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/references/QVAttributeBrainEvent.h"
#include "model/resources/QVModelBrainEvent.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Start-up test expects files of these classes read in this order, right after the general
// settings.
const char* const kStartupClasses[] = {"QVModelFont", "QVModelScreenStart", "QVModelObjectLabel", "QVModelSound",
                                       "QVModelObjectLoadingBar"};

// Goes through the shared controller's factory, so a class name alone picks the model type.
std::shared_ptr<QVModel> create(const char* className) {
    return QVModelController::shared()->createModel(className);
}

// The lines a load logged for the files it read, in order.
std::vector<std::string> fileLines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.lines())
        if (line.find("[QVModelController] load data(") == 0) lines.push_back(line);
    return lines;
}

// Builds its games on GameDataTest's controller and its helpers for writing data and stepping a
// load.
class GameDataLoading : public GameDataTest {
protected:
    // General settings and one model of each class the loading screen needs; the
    // start screen has a child, so it has a connections record.
    QVGameDataWriter startupGame() {
        QVGameDataWriter writer;
        writer.add(create("QVModelGeneralSettings"));
        for (const char* className : kStartupClasses) writer.add(create(className));
        return writer;
    }

    // `count` port models, each in a file of its own, each linked to the next.
    QVGameDataWriter portGame(std::size_t count) {
        // The 1 puts each model in its own file, so count models make count attributes entries and
        // count - 1 connections entries, since the last port links to nothing.
        QVGameDataWriter writer(1);
        writer.add(create("QVModelGeneralSettings"));
        std::vector<std::shared_ptr<PortTestModel>> models;
        for (std::size_t i = 0; i < count; ++i) models.push_back(PortTestModel::make("p" + std::to_string(i)));
        // Writing the bound as i + 1 < count keeps it correct for a count of 0 or 1, where count -
        // 1 would wrap around.
        for (std::size_t i = 0; i + 1 < count; ++i) models[i]->out->connect(models[i + 1]->in, true);
        for (const auto& model : models) writer.add(model);
        return writer;
    }

    // The progress arithmetic in the step tests divides each half of the bar by this number of
    // classes, not by the number of files.
    std::size_t classCount() const { return controller->classFactory().size(); }

    // A physics model whose brain events "Walk" and "Jump" each refer to an
    // event model of their name; the writer puts children before the models
    // they refer to, unless the event models are added first.
    QVGameDataWriter brainEventGame(bool eventModelsFirst) {
        QVGameDataWriter writer;
        writer.add(create("QVModelGeneralSettings"));
        auto physics = create("QVModelComponentPhysics3D");
        for (const char* name : {"Walk", "Jump"}) {
            auto eventModel = QVModel::makeModel<QVModelBrainEvent>(name);
            auto component = QVModel::makeModel<QVModelComponentBrainEvent>(name);
            component->eventAttribute()->setModel(eventModel);
            physics->appendChild(component);
            // When added here, the event models' records come before the physics model and its
            // children; otherwise only the physics model is added directly.
            if (eventModelsFirst) writer.add(eventModel);
        }
        writer.add(physics);
        return writer;
    }

    // Each brain event's name and the name of its event model.
    std::map<std::string, std::string> loadedBrainEvents() const {
        std::map<std::string, std::string> events;
        for (const auto& component : controller->getModels<QVModelComponentBrainEvent>())
            events[component->name()] = component->eventModel() ? component->eventModel()->name() : "(none)";
        return events;
    }
};

}  // namespace

// --- Start-up reads ---

TEST_F(GameDataLoading, StartupReadsGeneralSettingsAroundTheKeyTableThenTheLoadingScreenFiles) {
    // Runs the same check once from loose files and once from the archive.
    for (bool archive : {false, true}) {
        SCOPED_TRACE(archive ? "archive" : "loose files");
        QVGameDataWriter writer = startupGame();
        // Index 2 is the start screen: the general settings are 0 and the font is 1, as
        // startupGame adds them.
        auto start = writer.models()[2];
        start->appendChild(create("QVModelObjectLabel"));
        // The child is also added to the writer so its record is written; that is what gives the
        // start screen a connections file.
        writer.add(start->children().front());
        if (archive)
            writeArchive(writer);
        else
            writeFolder(writer);

        LogCapture log;
        EXPECT_TRUE(controller->openDataArchive("data/data.pkg", password()));
        const std::string prefix = archive ? "[QVModelController] load data(%) for class from archive file: "
                                           : "[QVModelController] load data(%) for class from file: data/";
        std::vector<std::string> expected;
        for (const char* file :
             {"QVModelGeneralSettings.0.attributes.pack", "QVModelGeneralSettings.0.attributes.pack",
              "QVModelFont.0.attributes.pack", "QVModelScreenStart.0.attributes.pack",
              "QVModelObjectLabel.0.attributes.pack", "QVModelSound.0.attributes.pack",
              "QVModelObjectLoadingBar.0.attributes.pack", "QVModelScreenStart.0.connections.pack"}) {
            std::string line = prefix + file;
            // The digit in the line is the pass: "QVModelScreenStart.0.connections.pack" gives
            // "load data(1)", every attributes file gives "load data(0)".
            line.replace(line.find('%'), 1, std::string(file).find(".connections.") != std::string::npos ? "1" : "0");
            expected.push_back(line);
        }
        EXPECT_EQ(fileLines(log), expected);
        EXPECT_GE(keyIdForReading("Name"), 0) << "the key table is installed";
        ASSERT_EQ(controller->getModelsByTypeId(start->typeId()).size(), 1u);
        // Exactly one start screen is loaded, and it has its single child back, so the connections
        // record was applied.
        EXPECT_EQ(controller->getModelsByTypeId(start->typeId()).front()->children().size(), 1u);

        resetController();
        // Removing the folder keeps the archive run from seeing the loose files left by the first
        // run.
        std::filesystem::remove_all("data");
    }
}

// The game writer puts the brain-event components before their event models;
// the link is made whatever the order of the records.
TEST_F(GameDataLoading, BrainEventsFindTheirEventModelsWhateverTheOrderOfTheRecords) {
    // std::map keeps its keys sorted, so the order in which components are found does not matter.
    const std::map<std::string, std::string> expected{{"Jump", "Jump"}, {"Walk", "Walk"}};
    for (bool archive : {false, true}) {
        for (bool eventModelsFirst : {false, true}) {
            SCOPED_TRACE(std::string(archive ? "archive" : "loose files") +
                         (eventModelsFirst ? ", event models first" : ", event models last"));
            QVGameDataWriter writer = brainEventGame(eventModelsFirst);
            if (archive)
                writeArchive(writer);
            else
                writeFolder(writer);
            loadWhole();
            EXPECT_FALSE(controller->loadFailed()) << controller->errorText();
            EXPECT_EQ(loadedBrainEvents(), expected);
            resetController();
            std::filesystem::remove_all("data");
        }
    }
}

TEST_F(GameDataLoading, ABrainEventWhoseEventModelIsGoneHasNoneWithALineNamingIt) {
    std::vector<QVDataEntry> entries = brainEventGame(false).entries();
    // The prefix removes only the event models' files; the components' files start with
    // "QVModelComponentBrainEvent." and stay.
    std::erase_if(entries, [](const QVDataEntry& entry) { return entry.name.starts_with("QVModelBrainEvent."); });
    QVDataFolderWriter::write("data", entries);
    // The reset makes the controller read the folder as written above.
    resetController();

    LogCapture log;
    loadWhole();
    EXPECT_FALSE(controller->loadFailed()) << controller->errorText();
    EXPECT_EQ(loadedBrainEvents(), (std::map<std::string, std::string>{{"Jump", "(none)"}, {"Walk", "(none)"}}));
    for (const char* name : {"Walk", "Jump"}) {
        const std::string said = "[QVModelComponentBrainEvent] \"" + std::string(name) + "\" (id ";
        const auto lines = log.lines();
        // Exactly one matching line per name, so each broken link is reported once and not once
        // per pass.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.starts_with(said) && l.find("is no brain event") != std::string::npos; }),
                  1)
            << name;
    }
}

TEST_F(GameDataLoading, WithoutKeysTheStartupReadsStopAtFailedToLoadKeys) {
    for (bool archive : {false, true}) {
        SCOPED_TRACE(archive ? "archive" : "loose files");
        QVGameDataWriter writer = startupGame();
        std::vector<QVDataEntry> entries = writer.entries();
        entries.erase(entries.begin());  // "Keys.pack"
        if (archive)
            QVDataArchiveWriter::write("data/data.pkg", entries);
        else
            QVDataFolderWriter::write("data", entries);
        resetController();
        // The entries were written straight through the writers, so the controller is reset and
        // then told which form to read.
        controller->setArchiveMode(archive);

        LogCapture log;
        EXPECT_FALSE(controller->openDataArchive("data/data.pkg", password()));
        const std::string lacking =
            archive ? "data/data.pkg holds no game (it has no Keys.pack)" : "data/Keys.pack is missing";
        // This is the only line logged: no file read follows the failure, so start-up stops before
        // the general settings.
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"Failed to load keys: " + lacking}));
        // The recorded failure's file and problem, joined by a space, give the same text that the
        // log line ends with.
        EXPECT_EQ(controller->loadFailure().file + " " + controller->loadFailure().problem, lacking);
        // A key id of -1 means no key table was installed.
        EXPECT_EQ(keyIdForReading("Name"), -1);

        resetController();
        std::filesystem::remove_all("data");
    }
}

TEST_F(GameDataLoading, AnArchiveThatCannotBeOpenedEndsTheLoadAsFailedAtTheFirstStep) {
    std::filesystem::create_directories("data");
    // Seven bytes that are not an archive.
    TempDir::writeFile("data/data.pkg", Bytes{'n', 'o', 't', ' ', 'z', 'i', 'p'});
    controller->setArchiveMode(true);

    LogCapture log;
    EXPECT_FALSE(controller->openDataArchive("data/data.pkg", password()));
    EXPECT_EQ(controller->errorText(), "No data archive");
    EXPECT_TRUE(log.contains("Failed to load keys: data/data.pkg is damaged or is not a game archive"));
    const std::vector<std::string> lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("[QVModelController] load data - fail: data/data.pkg: Unable to open the archive") == 0;
    }));

    controller->clean();
    // After clean, a single step reports the load as done and failed with full progress, instead
    // of stepping forever with no archive.
    EXPECT_TRUE(controller->loadNextFromArchive(password())) << "a load without an archive never ends otherwise";
    EXPECT_TRUE(controller->loadFailed());
    EXPECT_EQ(controller->errorText(), "No data archive");
    EXPECT_EQ(controller->loadingProgress(), 100);
}

// --- Steps and progress ---

TEST_F(GameDataLoading, LooseFilesTakeOneStepPerFileAndOneMissPerClass) {
    QVGameDataWriter writer;
    writer.add(create("QVModelGeneralSettings"));
    writeFolder(writer);

    // loadWhole gives one progress value per step.
    const std::vector<int> progress = loadWhole();
    const std::size_t classes = classCount();
    // Pass 0: file 0 and the miss of file 1 of the general settings, then a miss
    // per other class; pass 1: a miss per class.
    ASSERT_EQ(progress.size(), 2 * classes + 1);
    EXPECT_EQ(progress[0], 0);
    EXPECT_EQ(progress[1], 0) << "the general settings are not finished after their file 0";
    // Pass 0 reports (i - 1) / classes of 50 at step i for i >= 1; if classes were 10, the list
    // would have 21 values: 0, 0, 5, ..., 45 at index 10, then 50 at index 11, 90 at index 19 and
    // 100 at the end.
    EXPECT_EQ(progress[2], int(50.0 / double(classes)));
    EXPECT_EQ(progress[classes], int(double(classes - 1) / double(classes) * 50));
    EXPECT_EQ(progress[classes + 1], 50) << "the first step of the connections pass";
    EXPECT_EQ(progress[2 * classes - 1], 50 + int(double(classes - 2) / double(classes) * 50));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FALSE(controller->loadFailed());
    EXPECT_NE(controller->getFirstModel<QVModelGeneralSettings>(), nullptr);
}

TEST_F(GameDataLoading, ArchiveTakesOneStepPerEntryAndOneToStartEachPass) {
    writeArchive(portGame(3));  // three attributes entries, two connections entries

    const std::vector<int> progress = loadWhole();
    // Each pass: its general settings file first, then one step per other entry.
    ASSERT_EQ(progress.size(), (3u + 1) + (2u + 1));
    const std::size_t classes = classCount();
    const double c = double(classes);
    // Each entry adds 1/classes of a half, as in the loose-file test; if classes were 10 the list
    // would be {0, 5, 10, 15, 50, 55, 100}.
    EXPECT_EQ(progress, (std::vector<int>{0, int(1 / c * 50), int(2 / c * 50), int(3 / c * 50), 50,
                                          50 + int(1 / c * 50), 100}));
    EXPECT_EQ(controller->getModels<PortTestModel>().size(), 3u);
}

TEST_F(GameDataLoading, ProgressNeverPassesHalfInTheFirstPassNorTheEndInTheSecond) {
    // With more entries than classes, the per-entry increments would add up past a half, so this
    // checks the cap.
    const std::size_t count = classCount() + 60;  // more entries of each kind than classes
    writeArchive(portGame(count), [](const std::string&) { return QVEntryMethod::Stored; });

    const std::vector<int> progress = loadWhole();
    // Pass 1 holds the general settings plus count - 1 connections entries, which is count steps.
    ASSERT_EQ(progress.size(), (count + 1) + count);
    EXPECT_EQ(*std::max_element(progress.begin(), progress.begin() + count + 1), 50);
    EXPECT_EQ(progress[count + 1], 50);
    EXPECT_EQ(*std::max_element(progress.begin() + count + 1, progress.end() - 1), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(controller->getModels<PortTestModel>().size(), count);
}

TEST_F(GameDataLoading, AStepAfterTheEndCleansAndLoadsAgain) {
    QVGameDataWriter writer = portGame(2);
    writeFolder(writer);
    loadWhole();
    auto first = controller->getModels<PortTestModel>();
    ASSERT_EQ(first.size(), 2u);

    LogCapture log;
    // A step after a finished load is not an end: it cleans, logs "CLEANING " first and goes back
    // to stage 0.
    EXPECT_FALSE(controller->loadNextFromFiles());
    EXPECT_EQ(log.lines().front(), "CLEANING ");
    EXPECT_EQ(controller->loadingState().stage, 0);
    stepToEnd();
    auto second = controller->getModels<PortTestModel>();
    ASSERT_EQ(second.size(), 2u);
    // The models are new objects, so the step after the end rebuilt the models rather than keeping
    // the first load's.
    EXPECT_NE(second.front(), first.front()) << "new models, not the ones of the first load";
}

// --- Errors end the load, never the process ---

TEST_F(GameDataLoading, BadRecordDataEndsTheLoadAsFailedWithTheFileName) {
    struct Case {
        const char* name;
        Bytes tail;
        const char* reason;
    };
    const Case cases[] = {
        {"invalid byte", {0xC1}, "parse error"},
        {"truncated map", {0x82, 0x01}, "insufficient bytes"},
        // "@" stands for the byte the tail starts at.
        {"not a map", {0x01}, "MessagePack type error: the value at byte @ is an integer, not a record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QVDataEntry> entries = portGame(2).entries();
        // tailAt is the entry's length before the tail, so it is the byte offset at which the tail
        // starts.
        std::size_t tailAt = 0;
        for (auto& entry : entries) {
            // Only the second port model's attributes file is damaged; the first file and the
            // record ahead of the tail are intact.
            if (entry.name != "PortTestModel.1.attributes.pack") continue;
            tailAt = entry.bytes.size();
            entry.bytes.insert(entry.bytes.end(), c.tail.begin(), c.tail.end());
        }
        QVDataFolderWriter::write("data", entries);
        resetController();
        std::string reason = c.reason;
        // Fills in the offset, for example "byte 57" if the record were 57 bytes long.
        if (const std::size_t at = reason.find('@'); at != std::string::npos) reason.replace(at, 1, std::to_string(tailAt));

        LogCapture log;
        const std::vector<int> progress = loadWhole();
        EXPECT_TRUE(log.contains("[QVModelController] load data - fail: data/PortTestModel.1.attributes.pack: " + reason))
            << reason;
        EXPECT_TRUE(controller->loadFailed());
        EXPECT_EQ(controller->errorText(), "Unable to load data");
        // A failed load still finishes with progress at 100.
        EXPECT_EQ(progress.back(), 100);
        // Both port models remain: p0 from its own file and p1, whose record comes before the
        // appended tail.
        EXPECT_EQ(controller->getModels<PortTestModel>().size(), 2u) << "the records before the error stay";

        resetController();
        std::filesystem::remove_all("data");
    }
}

TEST_F(GameDataLoading, AWrongArchivePasswordEndsTheLoadAsFailed) {
    QVGameDataWriter writer = portGame(2);
    writeArchive(writer, [](const std::string& name) {
        // Keys and general settings stay readable without the password, so the failure falls on
        // the first AES entry.
        return name == "Keys.pack" || name.find("GeneralSettings") != std::string::npos ? QVEntryMethod::Deflated
                                                                                         : QVEntryMethod::Aes256;
    });
    ASSERT_TRUE(controller->openDataArchive("data/data.pkg", password()));
    // Opening with the right password succeeds; clean then starts a fresh load that is stepped
    // with the wrong one.
    controller->clean();

    LogCapture log;
    // The controller takes passwords in scrambled form, so the wrong password is scrambled the
    // same way.
    const std::string wrong = QVArchivePassword::scramble("not the password");
    bool done = false;
    int steps = 0;
    while (!done && steps++ < 100) done = controller->loadNextFromArchive(wrong);
    EXPECT_TRUE(done);
    EXPECT_TRUE(controller->loadFailed());
    EXPECT_EQ(controller->errorText(), "Unable to load data");
    // The line names the entry the walk could not open.
    const std::vector<std::string> lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        // rfind with a start of 0 is a prefix test; the entry's number between the prefix and
        // ".pack" is not fixed.
        return line.rfind("[QVModelController] load data - fail: PortTestModel.", 0) == 0 &&
               line.find(".pack: Unable to open a file: Error P17") != std::string::npos;
    })) << ::testing::PrintToString(lines);
    EXPECT_EQ(controller->loadingProgress(), 100);
    // No log line may hold the plain text of the password that was given.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("not the password"), std::string::npos);
}

// --- Records ---

class RecordLoading : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        QVGameDataWriter writer;
        for (int i = 0; i < 3; ++i) writer.add(PortTestModel::make("m" + std::to_string(i)));
        // The records are packed once here and reused by every test.
        writer.entries();  // installs the key table
        threeRecords = QVGameDataWriter::packAttributes(writer.models());
        // The size of the first record alone is used to cut a record short in the truncation case.
        firstRecordSize = QVGameDataWriter::packAttributes({writer.models()[0]}).size();
        ids = {writer.models()[0]->id(), writer.models()[1]->id(), writer.models()[2]->id()};
        // Empties the controller so that registeredIds counts only what loadRecords registers.
        controller->clean();
    }

    std::vector<std::uint32_t> registeredIds() const {
        std::vector<std::uint32_t> found;
        for (const auto& model : controller->getModels<PortTestModel>()) found.push_back(model->id());
        return found;
    }

    Bytes threeRecords;
    std::size_t firstRecordSize = 0;
    std::vector<std::uint32_t> ids;
};

TEST_F(RecordLoading, EveryRecordOfAFileIsRegisteredInFileOrderUpToTheEndOrAnError) {
    struct Case {
        const char* name;
        Bytes tail;
        const char* error;  // null: no error
        bool logsEnd;
    };
    Bytes fourthTruncated = threeRecords;
    // Cutting the buffer one byte short of the first record's length makes a fourth record that
    // ends early when appended after the three full ones.
    fourthTruncated.resize(firstRecordSize - 1);
    const Case cases[] = {
        {"three maps", {}, nullptr, false},
        {"nil and more maps", [&] { Bytes b{0xC0}; b.insert(b.end(), threeRecords.begin(), threeRecords.end()); return b; }(),
         nullptr, true},
        {"truncated fourth map", fourthTruncated, "insufficient bytes", false},
        {"invalid byte", {0xC1}, "parse error", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = threeRecords;
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        LogCapture log;
        std::string error = "none";
        try {
            // Errors come out as exceptions; their what() text is compared with the case's error.
            controller->loadRecords(bytes.data(), bytes.size(), 0);
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error ? c.error : "none");
        // In every case the three complete records ahead of the tail are registered, in file
        // order.
        EXPECT_EQ(registeredIds(), ids);
        EXPECT_EQ(log.contains("end"), c.logsEnd);
        controller->clean();
    }
}

TEST_F(RecordLoading, RecordsWithoutIdOrKnownClassAreSkipped) {
    msgpack::zone zone;
    QVMessagePackMap noId(zone), noIdMark(zone), unknownClass(zone), noClass(zone);
    noId.setString("Class Name", PortTestModel::kClassName);
    // An id equal to kNoId is counted as having no id, which is why withoutId comes out as 2.
    noIdMark.setUInt("id", QVModel::kNoId);
    noIdMark.setString("Class Name", PortTestModel::kClassName);
    unknownClass.setUInt("id", 900);
    unknownClass.setString("Class Name", "NoSuchClass");
    // A record with an id but no class name is skipped without adding to either tally.
    noClass.setUInt("id", 901);
    msgpack::sbuffer buffer;
    for (const auto* map : {&noId, &noIdMark, &unknownClass, &noClass}) msgpack::pack(buffer, map->toObject(zone));
    // The valid records follow the skipped ones, so skipping a record does not stop the rest of
    // the buffer.
    buffer.write(reinterpret_cast<const char*>(threeRecords.data()), threeRecords.size());

    const QVRecordTally tally =
        controller->loadRecords(reinterpret_cast<const std::uint8_t*>(buffer.data()), buffer.size(), 0);
    EXPECT_EQ(tally.withoutId, 2u);
    EXPECT_EQ(tally.ofUnknownClass, 1u);
    EXPECT_EQ(tally.firstUnknownClass, "NoSuchClass");
    EXPECT_EQ(tally.firstUnknownClassId, 900u);
    EXPECT_EQ(registeredIds(), ids);
    EXPECT_EQ(controller->getModelById(900), nullptr);
    EXPECT_EQ(controller->getModelById(901), nullptr);
    EXPECT_EQ(controller->getModelById(QVModel::kNoId), nullptr);
    // Creating a model after the load still succeeds.
    EXPECT_NO_THROW(PortTestModel::make("made after the load"));
}

TEST_F(RecordLoading, ARecordReplacesTheModelRegisteredUnderItsIdWithALine) {
    controller->loadRecords(threeRecords.data(), threeRecords.size(), 0);
    auto before = controller->getModelById(ids[1]);
    LogCapture log;
    // The same buffer again: every id is already held, so each record replaces the model under its
    // id.
    controller->loadRecords(threeRecords.data(), threeRecords.size(), 0);
    auto after = controller->getModelById(ids[1]);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    // The ids still appear once each; the replacement does not add a second registration.
    EXPECT_EQ(registeredIds(), ids);
    const std::string said = "both hold the id " + std::to_string(ids[1]) + "; the later record replaces the model";
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(said) != std::string::npos; }));
}

TEST_F(RecordLoading, IdOrClassNameOfTheWrongTypeIsATypeError) {
    msgpack::zone zone;
    QVMessagePackMap textId(zone), numberClass(zone);
    textId.setString("id", "seven");
    numberClass.setUInt("id", 5);
    numberClass.setUInt("Class Name", 5);
    // Each map gets its own buffer, so the throw from the first case cannot hide the second.
    for (const auto* map : {&textId, &numberClass}) {
        msgpack::sbuffer buffer;
        msgpack::pack(buffer, map->toObject(zone));
        EXPECT_THROW(controller->loadRecords(reinterpret_cast<const std::uint8_t*>(buffer.data()), buffer.size(), 0),
                     msgpack::type_error);
    }
}
