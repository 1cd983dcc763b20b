/*
 * Exercises the table of lock states kept by name. Looking up an unknown name adds it as locked. A
 * reference from stateOf keeps its address while the table grows, through lockAll and through
 * parseLockStates. Listeners run in the order they were added, and one may be removed during
 * notification. lockStateOf writes to the shared table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QVLockStateText.h"
#include "model/objects/QVLockStateTable.h"

TEST(LockStateTable, ANameNeverSeenIsLockedAndThenStored) {
    QVLockStateTable table;
    EXPECT_FALSE(table.contains("Forest"));
    EXPECT_EQ(table.stateOf("Forest"), QVLockStateTable::kLocked);
    EXPECT_TRUE(table.contains("Forest"));
}

TEST(LockStateTable, ReferencesStayValidAsTheTableGrowsAndIsLockedAgain) {
    QVLockStateTable table;
    QVLockStateTable::State& forest = table.stateOf("Forest");
    forest = QVLockStateTable::kUnlocked;
    // A thousand new names force the table to grow, which would move the entries if they were
    // stored by value in a reallocating container.
    for (int i = 0; i < 1000; ++i) table.stateOf("World " + std::to_string(i));
    EXPECT_EQ(&forest, &table.stateOf("Forest"));
    EXPECT_EQ(forest, QVLockStateTable::kUnlocked);
    table.lockAll();
    EXPECT_EQ(forest, QVLockStateTable::kLocked);
}

TEST(LockStateTable, ListenersRunInOrderAndMayRemoveThemselves) {
    QVLockStateTable table;
    std::vector<int> calls;
    int first = 0, second = 0;
    table.addListener(&first, [&] {
        calls.push_back(1);
        // The first listener removes the second before the second's turn, so neither notification
        // reaches it and calls holds only 1s.
        table.removeListeners(&second);
    });
    table.addListener(&second, [&] { calls.push_back(2); });
    table.notifyListeners();
    table.notifyListeners();
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(LockStateTable, LockStateOfUsesTheSharedTable) {
    lockStateOf("Castle") = QVLockStateTable::kUnlocked;
    EXPECT_EQ(QVLockStateTable::shared().stateOf("Castle"), QVLockStateTable::kUnlocked);
}

// The shared table keeps entries from earlier tests, so this test uses a name that no other test
// uses.
TEST(LockStateTable, AHeldEntrySurvivesResetAndReloadInPlace) {
    QVLockStateTable& table = QVLockStateTable::shared();
    QVLockStateTable::State& held = table.stateOf("Held Through Reload");
    const QVLockStateTable::State* address = &held;
    held = QVLockStateTable::kUnlocked;
    for (int i = 0; i < 1000; ++i) table.stateOf("Filler " + std::to_string(i));

    table.lockAll();
    EXPECT_EQ(held, QVLockStateTable::kLocked);
    parseLockStates("Held Through Reload:0");
    EXPECT_EQ(held, QVLockStateTable::kUnlocked);
    // Empty text leaves the entry locked, which shows that reloading resets entries that are not
    // named.
    parseLockStates("");
    EXPECT_EQ(held, QVLockStateTable::kLocked);
    EXPECT_EQ(&table.stateOf("Held Through Reload"), address);
}
