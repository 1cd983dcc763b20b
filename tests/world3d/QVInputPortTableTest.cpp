/*
 * Tests the table that maps input ports to the component owning them. Insertion keeps the first
 * owner of a port, lookups keep working as the table grows, and erasing a component frees only its
 * own ports for others to claim.
 */
#include <gtest/gtest.h>

#include <array>

#include "world3d/QVInputPortTable.h"

namespace {

// Addresses stand for ports and components: the table only compares them.
std::array<char, 200> ports;
std::array<char, 3> components;

// Each index gives a distinct address one byte apart. The table only compares these pointers and
// never dereferences them.
const QVBaseAttribute* port(int index) { return reinterpret_cast<const QVBaseAttribute*>(&ports[index]); }
QVComponent* component(int index) { return reinterpret_cast<QVComponent*>(&components[index]); }

}  // namespace

TEST(InputPortTable, FindsEveryPortThroughItsGrowth) {
    QVInputPortTable table;
    // Two hundred entries force the table to grow, with owners cycling through the three
    // components.
    for (int index = 0; index < 200; ++index) table.insert(port(index), component(index % 3));
    EXPECT_EQ(table.size(), 200u);
    for (int index = 0; index < 200; ++index) EXPECT_EQ(table.find(port(index)), component(index % 3)) << index;
    // A null port finds nothing instead of failing.
    EXPECT_EQ(table.find(nullptr), nullptr);
}

TEST(InputPortTable, TheFirstComponentKeepsAPort) {
    QVInputPortTable table;
    table.insert(port(0), component(0));
    table.insert(port(0), component(1));
    EXPECT_EQ(table.find(port(0)), component(0));
    EXPECT_EQ(table.size(), 1u);
}

TEST(InputPortTable, ErasingAComponentDropsItsPortsOnly) {
    QVInputPortTable table;
    for (int index = 0; index < 30; ++index) table.insert(port(index), component(index % 3));
    // Of the 30 ports, those with index % 3 == 1 (1, 4, …, 28) belong to component 1. That is ten
    // ports, leaving 20.
    table.eraseComponent(component(1));
    EXPECT_EQ(table.size(), 20u);
    for (int index = 0; index < 30; ++index)
        EXPECT_EQ(table.find(port(index)), index % 3 == 1 ? nullptr : component(index % 3)) << index;
    // A port given up can be taken by another component.
    table.insert(port(1), component(2));
    EXPECT_EQ(table.find(port(1)), component(2));
}

TEST(InputPortTable, AnEmptyTableFindsNothing) {
    QVInputPortTable table;
    EXPECT_EQ(table.find(port(0)), nullptr);
    // Erasing from an empty table is allowed and leaves it empty.
    table.eraseComponent(component(0));
    EXPECT_EQ(table.size(), 0u);
}
