/*
 * Checks the global score table, which holds one record per world name. Each record has distance,
 * points and coins counters, and each counter has current, best, total and an optional checkpoint
 * counter. serializeScores writes records as name:fields with escaped names, while parseScores
 * reads them back, with an older six-number layout when no version is given. Further cases cover
 * world sums, resets, the running world's record, counter copies and snapshots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/QVRunningWorld.h"
#include "app/QVScoreRecord.h"
#include "support/LogCapture.h"

namespace {

class ScoreRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // The table and the scene name source are process-wide, so clearing them in SetUp and
        // again in TearDown keeps one test's records out of the next.
        scoreTable().clear();
        QVRunningWorld::setSceneNameSource(nullptr);
    }
    void TearDown() override { SetUp(); }
};

// Makes a counter with current 0 and no checkpoint.
template <class T>
QVScoreCounter<T> counter(T best, T total) {
    return QVScoreCounter<T>(0, best, total);
}

// Same as above, plus a checkpoint counter with its own current, best and total.
template <class T>
QVScoreCounter<T> counter(T best, T total, T cpCurrent, T cpBest, T cpTotal) {
    QVScoreCounter<T> c(0, best, total);
    c.checkpoint = std::make_unique<QVScoreCounter<T>>(cpCurrent, cpBest, cpTotal);
    return c;
}

// The records of a text in name order; the table's order is free.
std::set<std::string> sortedParts(const std::string& text) {
    std::set<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ';');) parts.insert(part);
    return parts;
}

}  // namespace

TEST_F(ScoreRecords, SavedTextOfOneRecord) {
    struct Case {
        const char* name;
        QVScoreRecord record;
        const char* text;
    };
    // Counters are written in the order distance, points, coins. Each gives best, total and a
    // checkpoint flag, followed by the checkpoint's current, best and total when the flag is 1.
    // The empty name is written as <qvp_score_global>.
    Case cases[] = {
        {"Forest",
         {counter(120.5f, 900.0f), counter(30, 45, 10, 30, 40), counter(2, 7)},
         "Forest:120.5 900 0 30 45 1 10 30 40 2 7 0"},
        {"", {counter(1.0f / 3.0f, 1e9f), counter(0, 0), counter(-1, 5)},
         "<qvp_score_global>:0.33333334 1e+09 0 0 0 0 -1 5 0"},
        {"X:Y;Z",
         {counter(0.0f, 0.0f, 1.5f, 2.0f, 3.0f), counter(1, 2), counter(3, 4)},
         "X__qv_colon__Y__qv_semicolon__Z:0 0 1 1.5 2 3 1 2 0 3 4 0"},
    };
    for (auto& c : cases) {
        scoreTable().clear();
        scoreRecord(c.name) = c.record;
        scoreRecord(c.name).distance.current = 77.0f;  // never written
        EXPECT_EQ(serializeScores(), c.text);
    }
}

TEST_F(ScoreRecords, TextReadsBackToTheSameTable) {
    scoreRecord("Forest") = {counter(120.5f, 900.0f), counter(30, 45, 10, 30, 40), counter(2, 7)};
    scoreRecord("") = {counter(5.25f, 6.0f, 1.0f, 2.0f, 3.0f), counter(8, 9), counter(100, 200)};
    scoreRecord("X:Y;Z") = {counter(1.0f, 2.0f), counter(3, 4), counter(5, 6, 7, 8, 9)};
    std::string text = serializeScores();

    parseScores("1.0", text, true);
    ASSERT_EQ(scoreTable().size(), 3u);
    EXPECT_EQ(scoreTable().at("Forest").points.checkpoint->total, 40);
    EXPECT_FALSE(scoreTable().at("Forest").distance.checkpoint);
    EXPECT_EQ(scoreTable().at("").distance.best, 5.25f);
    EXPECT_EQ(scoreTable().at("").distance.checkpoint->current, 1.0f);
    EXPECT_EQ(scoreTable().at("X:Y;Z").coins.checkpoint->best, 8);
    // Reading and then writing again gives back the same records, so a round trip loses only the
    // unwritten current values.
    EXPECT_EQ(sortedParts(serializeScores()), sortedParts(text));
}

TEST_F(ScoreRecords, NamesHoldingTheEscapeTextComeBackWithColons) {
    // Unescaping applies to every name read, so escape text found in stored data becomes a colon
    // in the key.
    parseScores("1", "A__qv_colon__B:1 2 0 3 4 0 5 6 0", true);
    EXPECT_EQ(scoreTable().count("A:B"), 1u);
}

TEST_F(ScoreRecords, LoadingKeepsTheCurrentValuesInMemory) {
    scoreRecord("Forest").distance.current = 25.0f;
    scoreRecord("Forest").coins.current = 3;
    // With false the current values in memory stay, and best and total end no lower than them.
    // Distance current 25 lifts the stored best 10 and total 12 to 25 each, while coins keep their
    // stored best 5 and total 40.
    parseScores("1", "Forest:10 12 0 0 0 0 5 40 0", false);
    const QVScoreRecord& forest = scoreTable().at("Forest");
    EXPECT_EQ(forest.distance.current, 25.0f);
    EXPECT_EQ(forest.distance.best, 25.0f);
    EXPECT_EQ(forest.distance.total, 25.0f);
    EXPECT_EQ(forest.coins.current, 3);
    EXPECT_EQ(forest.coins.best, 5);
    EXPECT_EQ(forest.coins.total, 40);
}

TEST_F(ScoreRecords, ZeroCurrentForgetsTheValuesInMemory) {
    scoreRecord("Forest").distance.current = 25.0f;
    // With true the in-memory current of 25 is discarded, and best comes from the stored 10.
    parseScores("1", "Forest:10 12 0 0 0 0 0 0 0", true);
    EXPECT_EQ(scoreTable().at("Forest").distance.current, 0.0f);
    EXPECT_EQ(scoreTable().at("Forest").distance.best, 10.0f);
}

TEST_F(ScoreRecords, WithoutAVersionSixNumbersReadInTheOldLayout) {
    // In the old layout the six numbers are best and total for distance, points and coins, with no
    // flags. So Forest's 3 4 5 give points best 3, total 4 and coins best 5.
    parseScores("", "Forest:10.5 20 3 4 5 6;Desert:1 2 3 4 5 6", true);
    ASSERT_EQ(scoreTable().size(), 2u);
    const QVScoreRecord& forest = scoreTable().at("Forest");
    EXPECT_EQ(forest.distance.best, 10.5f);
    EXPECT_EQ(forest.points.total, 4);
    EXPECT_EQ(forest.coins.best, 5);
    EXPECT_FALSE(forest.points.checkpoint);
}

TEST_F(ScoreRecords, WithoutAVersionOneLongRecordSwitchesEverythingToTheCurrentLayout) {
    // Both records have nine numbers and are read with flags, so Desert's 9 lands in points best.
    parseScores("", "Forest:1 2 0 3 4 0 5 6 0;Desert:7 8 0 9 10 0 11 12 0", true);
    ASSERT_EQ(scoreTable().size(), 2u);
    EXPECT_EQ(scoreTable().at("Forest").coins.total, 6);
    EXPECT_EQ(scoreTable().at("Desert").points.best, 9);
}

TEST_F(ScoreRecords, TheFirstRecordOfANameWins) {
    // A later record with the same name does not overwrite the first, so distance best stays 1.
    parseScores("1", "Forest:1 2 0 3 4 0 5 6 0;Forest:9 9 0 9 9 0 9 9 0", true);
    EXPECT_EQ(scoreTable().at("Forest").distance.best, 1.0f);
}

TEST_F(ScoreRecords, FieldsReadAsAtoiDoesMissingOnesAsZeroAndExtraOnesAreIgnored) {
    struct Case {
        const char* version;
        const char* stored;
        const char* readBack;  // as the record is written again
    };
    // Missing fields read as 0 and the record is still written in full, as Short and
    // CutInACheckpoint show. A flag other than 1 means no checkpoint, so OddFlag's 7 comes back as
    // 0. Numbers after the record's end and text after a further colon are dropped. OldShort's
    // five numbers fill the old layout in turn and leave coins total 0.
    const Case cases[] = {
        {"1", "Blanks:  1  2 0 3   4 0 5 6 0 ", "Blanks:1 2 0 3 4 0 5 6 0"},
        {"1", "Signs:+1.5 -2 0 +3 -4 1 -1 +2 3 5 6 0", "Signs:1.5 -2 0 3 -4 1 -1 2 3 5 6 0"},
        {"1", "Letters:1x 2.5y 0 3a 4b 1 7 8 9c 5 6 0", "Letters:1 2.5 0 3 4 1 7 8 9 5 6 0"},
        {"1", "Words:a b 0 1 2 0 3 4 0", "Words:0 0 0 1 2 0 3 4 0"},
        {"1", "Short:1 2", "Short:1 2 0 0 0 0 0 0 0"},
        {"1", "CutInACheckpoint:1 2 1 3", "CutInACheckpoint:1 2 1 3 0 0 0 0 0 0 0 0"},
        {"1", "OddFlag:1 2 7 3 4 0 5 6 0", "OddFlag:1 2 0 3 4 0 5 6 0"},
        {"1", "Extra:1 2 0 3 4 0 5 6 0 9 9:more", "Extra:1 2 0 3 4 0 5 6 0"},
        {"", "OldShort: 10.5 20x 3 +4 5", "OldShort:10.5 20 0 3 4 0 5 0 0"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        parseScores(c.version, c.stored, true);
        EXPECT_EQ(serializeScores(), c.readBack) << c.stored;
        // None of these lenient readings may produce a log line.
        EXPECT_TRUE(log.lines().empty()) << c.stored;
    }
}

TEST_F(ScoreRecords, OnlyRecordsWithoutANameOrFieldsAreSkippedWithALogLine) {
    LogCapture log;
    // A record is skipped when its name is empty or no field follows the colon, blanks included.
    // One without a colon is logged with a colon appended, as Bare: shows, and the good record
    // after them still loads.
    parseScores("1", ":1 2 0 3 4 0 5 6 0;Bare;Empty:;Blank:   ;Good:1 2 0 3 4 0 5 6 0", true);
    EXPECT_EQ(serializeScores(), "Good:1 2 0 3 4 0 5 6 0");
    for (const char* part : {":1 2 0 3 4 0 5 6 0", "Bare:", "Empty:", "Blank:   "}) {
        std::string line = std::string("[QVScoreRecord] unreadable score record skipped: ") + part;
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

TEST_F(ScoreRecords, OldSixNumberRecordsMixedWithCurrentOnesStillLoad) {
    // Without a version the first long record switches the whole text to the
    // current layout; the six-number records then load as far as they go.
    parseScores("", "Old:1 2 3 4 5 6;New:1 2 0 3 4 0 5 6 0", true);
    // Old:1 2 3 4 5 6 read in the current layout gives distance 1 2 with flag 3 and points 4 5
    // with flag 6, neither being 1. Coins are left at 0 0.
    EXPECT_EQ(sortedParts(serializeScores()),
              (std::set<std::string>{"Old:1 2 0 4 5 0 0 0 0", "New:1 2 0 3 4 0 5 6 0"}));
}

TEST_F(ScoreRecords, WorldSumsLeaveTheGlobalRecordOut) {
    scoreRecord("A").coins.current = 3;
    scoreRecord("B").coins.current = 4;
    scoreRecord("").coins.current = 100;
    scoreRecord("A").points.current = 10;
    scoreRecord("A").distance.current = 1.5f;
    scoreRecord("B").distance.current = 2.0f;
    // The global record's 100 coins are left out, so coins sum to 3 + 4 = 7 and distance to 1.5 +
    // 2.0 = 3.5.
    EXPECT_EQ(sumWorldCoins(), 7);
    EXPECT_EQ(sumWorldPoints(), 10);
    EXPECT_EQ(sumWorldDistance(), 3.5f);
}

TEST_F(ScoreRecords, ResettingCoinsZeroesCurrentsAndCheckpointsOnly) {
    scoreRecord("A").coins = counter(5, 6, 1, 2, 3);
    scoreRecord("A").coins.current = 4;
    scoreRecord("").coins = counter(7, 8);
    scoreRecord("").coins.current = 9;
    scoreRecord("").points.current = 11;
    // Only the third flag is set. Coins currents, checkpoint currents included, must drop to 0 in
    // every record, the global one too, while coins best, checkpoint best and points stay.
    resetGlobalScores(false, false, true, false);
    for (const char* name : {"A", ""}) {
        const QVScoreRecord& record = scoreTable().at(name);
        EXPECT_EQ(record.coins.current, 0);
        ASSERT_TRUE(record.coins.checkpoint);
        EXPECT_EQ(record.coins.checkpoint->current, 0);
        EXPECT_FALSE(record.points.checkpoint);
    }
    EXPECT_EQ(scoreTable().at("A").coins.best, 5);
    EXPECT_EQ(scoreTable().at("A").coins.checkpoint->best, 2);
    EXPECT_EQ(scoreTable().at("").points.current, 11);
}

TEST_F(ScoreRecords, ResettingWithBestAndTotalZeroesThemToo) {
    scoreRecord("A").points = counter(5, 6);
    // With the second and fourth flags set, points best and total both end at 0.
    resetGlobalScores(false, true, false, true);
    EXPECT_EQ(scoreTable().at("A").points.best, 0);
    EXPECT_EQ(scoreTable().at("A").points.total, 0);
}

TEST_F(ScoreRecords, CurrentRecordFollowsTheRunningWorld) {
    scoreRecord("").points.current = 1;
    // With no scene name source the current record is the global one under the empty name.
    EXPECT_EQ(currentScoreRecord().points.current, 1);
    // Once the source names a scene, the current record is that scene's, created in the table if
    // absent.
    QVRunningWorld::setSceneNameSource([] { return std::optional<std::string>("Forest"); });
    currentScoreRecord().points.current = 5;
    EXPECT_EQ(scoreTable().at("Forest").points.current, 5);
}

TEST_F(ScoreRecords, CopyingACounterCopiesItsCheckpoint) {
    QVCountCounter original = counter(1, 2, 3, 4, 5);
    QVCountCounter copy = original;
    // The checkpoint is copied deeply, so changing the copy's leaves the original at 3.
    copy.checkpoint->current = 99;
    EXPECT_EQ(original.checkpoint->current, 3);
}

TEST_F(ScoreRecords, ASnapshotKeepsTheCurrentValuesToGoBackTo) {
    QVScoreRecord& record = scoreRecord("Forest");
    record.restoreSnapshot();
    EXPECT_EQ(record.points.current, 0) << "no snapshot: back to 0";
    EXPECT_FALSE(record.points.checkpoint);

    record.distance.current = 12.5f;
    record.points.current = 7;
    record.coins.current = 3;
    // The snapshot keeps the currents 12.5, 7 and 3, and restoreSnapshot brings them back after
    // later changes.
    record.snapshot();
    record.distance.current = 40.0f;
    record.points.current = 9;
    record.coins.current = 8;
    record.restoreSnapshot();
    EXPECT_EQ(record.distance.current, 12.5f);
    EXPECT_EQ(record.points.current, 7);
    EXPECT_EQ(record.coins.current, 3);
}
