/*
 * Tests the text form of the shared lock-state table. Entries are "name:flag" joined by
 * semicolons, with names escaped as in other saved texts. A flag means locked only when it reads
 * as the integer 1, so a missing flag means unlocked. Parsing first resets existing entries to
 * locked in place, and each parse notifies listeners once. The shared table is never cleared, so
 * the cases use distinct names.
 */
#include <gtest/gtest.h>

#include "app/QVLockStateText.h"
#include "model/objects/QVLockStateTable.h"
#include "support/LogCapture.h"

TEST(LockStateText, SavedTextEscapesNamesAndReadsBack) {
    QVLockStateTable& table = QVLockStateTable::shared();
    table.stateOf("A:B;C") = QVLockStateTable::kUnlocked;
    // Unlocked is written as 0.
    EXPECT_EQ(serializeLockStates(), "A__qv_colon__B__qv_semicolon__C:0");
    table.stateOf("A:B;C") = QVLockStateTable::kLocked;
    parseLockStates("A__qv_colon__B__qv_semicolon__C:0");
    EXPECT_EQ(table.stateOf("A:B;C"), QVLockStateTable::kUnlocked);
}

TEST(LockStateText, ReadingResetsInPlaceAndTheFirstEntryWins) {
    QVLockStateTable& table = QVLockStateTable::shared();
    QVLockStateTable::State& kept = table.stateOf("Forest");
    kept = QVLockStateTable::kUnlocked;
    parseLockStates("Desert:0;Desert:1;Cave;:0");
    // Forest is not in the text, yet the reference taken before parsing now reads locked. Entries
    // are reset in place, not erased.
    EXPECT_EQ(kept, QVLockStateTable::kLocked);
    // The first Desert entry wins over the second.
    EXPECT_EQ(table.stateOf("Desert"), QVLockStateTable::kUnlocked);
    EXPECT_EQ(table.stateOf("Cave"), QVLockStateTable::kUnlocked);
    // An empty name is accepted and stored.
    EXPECT_TRUE(table.contains(""));
    EXPECT_EQ(table.stateOf(""), QVLockStateTable::kUnlocked);
}

TEST(LockStateText, ListenersHearOfEveryRead) {
    int calls = 0;
    // The listener is keyed by &calls and removed at the end, so it never outlives the local
    // counter.
    QVLockStateTable::shared().addListener(&calls, [&calls] { ++calls; });
    parseLockStates("");
    parseLockStates("Forest:1");
    // Parsing empty text still notifies.
    EXPECT_EQ(calls, 2);
    QVLockStateTable::shared().removeListeners(&calls);
}

TEST(LockStateText, FlagsReadAsAtoiDoesAndOnlyOneIsLocked) {
    struct Case {
        const char* text;
        const char* name;
        QVLockStateTable::State state;
    };
    // A blank or plus sign before the 1, or letters after it, still reads as 1. "yes" reads as 0,
    // and 2 is not locked.
    const Case cases[] = {
        {"Plain:1", "Plain", QVLockStateTable::kLocked},   {"Blank: 1", "Blank", QVLockStateTable::kLocked},
        {"Sign:+1", "Sign", QVLockStateTable::kLocked},    {"Letters:1x", "Letters", QVLockStateTable::kLocked},
        {"Zero:0", "Zero", QVLockStateTable::kUnlocked},   {"Word:yes", "Word", QVLockStateTable::kUnlocked},
        {"Two:2", "Two", QVLockStateTable::kUnlocked},     {"Missing", "Missing", QVLockStateTable::kUnlocked},
    };
    for (const Case& c : cases) {
        LogCapture log;
        parseLockStates(c.text);
        EXPECT_EQ(QVLockStateTable::shared().stateOf(c.name), c.state) << c.text;
        // No case logs anything.
        EXPECT_TRUE(log.lines().empty()) << c.text;
    }
}
