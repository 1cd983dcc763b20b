#include <gtest/gtest.h>

#include "app/QVLockStateText.h"
#include "model/objects/QVLockStateTable.h"
#include "support/LogCapture.h"

TEST(LockStateText, SavedTextEscapesNamesAndReadsBack) {
    QVLockStateTable& table = QVLockStateTable::shared();
    table.stateOf("A:B;C") = QVLockStateTable::kUnlocked;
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
    EXPECT_EQ(kept, QVLockStateTable::kLocked);
    EXPECT_EQ(table.stateOf("Desert"), QVLockStateTable::kUnlocked);
    EXPECT_EQ(table.stateOf("Cave"), QVLockStateTable::kUnlocked);
    EXPECT_TRUE(table.contains(""));
    EXPECT_EQ(table.stateOf(""), QVLockStateTable::kUnlocked);
}

TEST(LockStateText, ListenersHearOfEveryRead) {
    int calls = 0;
    QVLockStateTable::shared().addListener(&calls, [&calls] { ++calls; });
    parseLockStates("");
    parseLockStates("Forest:1");
    EXPECT_EQ(calls, 2);
    QVLockStateTable::shared().removeListeners(&calls);
}

TEST(LockStateText, DamagedEntriesAreSkippedWithALogLine) {
    LogCapture log;
    parseLockStates("Forest:yes;Desert:0;Cave:?;Cave:0");
    EXPECT_EQ(QVLockStateTable::shared().stateOf("Cave"), QVLockStateTable::kUnlocked);
    EXPECT_EQ(QVLockStateTable::shared().stateOf("Desert"), QVLockStateTable::kUnlocked);
    EXPECT_EQ(QVLockStateTable::shared().stateOf("Forest"), QVLockStateTable::kLocked);
    EXPECT_TRUE(log.contains("[QVLockStates] damaged lock state skipped: Forest"));
}
