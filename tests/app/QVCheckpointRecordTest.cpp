/*
 * Tests the checkpoint table's text form. Records are "name:" then six fields, joined by
 * semicolons, with colons and semicolons in names written as escape markers. Number fields read
 * leniently, and trailing fields that are missing keep their defaults. Only records with no name
 * or no fields are skipped, each with a log line. SetUp clears the shared table and the world-name
 * source, and TearDown does the same, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/QVCheckpointRecord.h"
#include "app/QVRunningWorld.h"
#include "support/LogCapture.h"

namespace {

class Checkpoints : public ::testing::Test {
protected:
    void SetUp() override {
        checkpointTable().clear();
        QVRunningWorld::setWorldNameSource(nullptr);
    }
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(Checkpoints, ANewRecordHasNoObject) {
    QVCheckpointRecord& record = checkpointRecord("Forest");
    EXPECT_EQ(record.objectId, -1);
    // Defaults: objectId −1 and every float 0.
    EXPECT_EQ(record.value, 0.0f);
}

TEST_F(Checkpoints, SavedTextEscapesNamesAndReadsBack) {
    // Fields in order: position, second point, value, objectId.
    checkpointRecord("X:Y;Z") = {{1.5f, -2.0f}, {3.0f, 4.25f}, 1.0f / 3.0f, 17};
    std::string text = serializeCheckpoints();
    // 1/3 is written with nine significant digits, as 0.33333334, enough to read the same float
    // back.
    EXPECT_EQ(text, "X__qv_colon__Y__qv_semicolon__Z:1.5 -2 3 4.25 0.33333334 17");
    checkpointTable().clear();
    parseCheckpoints(text);
    const QVCheckpointRecord& record = checkpointTable().at("X:Y;Z");
    EXPECT_EQ(record.position.y, -2.0f);
    EXPECT_EQ(record.secondPoint.y, 4.25f);
    EXPECT_EQ(record.objectId, 17);
}

TEST_F(Checkpoints, OldTextsWithPlainNamesStillRead) {
    parseCheckpoints("Forest:1 2 3 4 5 6;Desert:0 0 0 0 0 -1");
    ASSERT_EQ(checkpointTable().size(), 2u);
    EXPECT_EQ(checkpointTable().at("Forest").value, 5.0f);
    EXPECT_EQ(checkpointTable().at("Desert").objectId, -1);
}

TEST_F(Checkpoints, FieldsReadAsAtoiDoesAndMissingOnesKeepTheDefaults) {
    struct Case {
        const char* stored;
        QVCheckpointRecord expected;
    };
    // Leading blanks and signs are accepted, and trailing letters after a number are ignored. A
    // word reads as 0. Short records keep the defaults, so objectId stays −1. Fields after the
    // sixth, and any further colon, are ignored.
    const Case cases[] = {
        {"Blanks:  1  2 3   4 5 6 ", {{1, 2}, {3, 4}, 5, 6}},
        {"Signs:+1.5 -2 3 4 -5 +6", {{1.5f, -2}, {3, 4}, -5, 6}},
        {"Letters:1x 2 3.5y 4 5 6z", {{1, 2}, {3.5f, 4}, 5, 6}},
        {"Words:a 2 3 4 5 b", {{0, 2}, {3, 4}, 5, 0}},
        {"Short:1 2 3", {{1, 2}, {3, 0}, 0, -1}},
        {"Extra:1 2 3 4 5 6 7 8:more", {{1, 2}, {3, 4}, 5, 6}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        checkpointTable().clear();
        parseCheckpoints(c.stored);
        ASSERT_EQ(checkpointTable().size(), 1u) << c.stored;
        const QVCheckpointRecord& record = checkpointTable().begin()->second;
        EXPECT_EQ(record.position, c.expected.position) << c.stored;
        EXPECT_EQ(record.secondPoint, c.expected.secondPoint) << c.stored;
        EXPECT_EQ(record.value, c.expected.value) << c.stored;
        EXPECT_EQ(record.objectId, c.expected.objectId) << c.stored;
        // None of these records is logged as skipped.
        EXPECT_TRUE(log.lines().empty()) << c.stored;
    }
}

TEST_F(Checkpoints, OnlyRecordsWithoutANameOrFieldsAreSkippedWithALogLine) {
    LogCapture log;
    // Both "Good" records are named, but the first one is kept, so objectId is 6, not 9.
    parseCheckpoints(":1 2 3 4 5 6;Bare;Empty:;Good:1 2 3 4 5 6;Good:9 9 9 9 9 9");
    ASSERT_EQ(checkpointTable().size(), 1u);
    EXPECT_EQ(checkpointTable().at("Good").objectId, 6);
    // The bare record is logged with a colon added after its name.
    for (const char* line : {"[QVCheckpointRecord] unreadable checkpoint record skipped: :1 2 3 4 5 6",
                             "[QVCheckpointRecord] unreadable checkpoint record skipped: Bare:",
                             "[QVCheckpointRecord] unreadable checkpoint record skipped: Empty:"})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST_F(Checkpoints, CurrentRecordNeedsACurrentWorld) {
    // With no world-name source there is no current record.
    EXPECT_EQ(currentCheckpointRecord(), nullptr);
    QVRunningWorld::setWorldNameSource([] { return std::string("Forest"); });
    ASSERT_NE(currentCheckpointRecord(), nullptr);
    // The current record is the table's own entry for the world's name, created on demand.
    EXPECT_EQ(currentCheckpointRecord(), &checkpointTable().at("Forest"));
}
