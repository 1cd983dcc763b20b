/*
 * Tests the key dictionary: a table of names read from scrambled text, one name per line, with the
 * line number as its id. The table is installed process-wide and consulted by keyIdForReading,
 * keyIdForWriting, keyNameForId and keyIdIsKnown. Reading falls back to a fixed id for a fixed
 * name while no table line holds that id, but writing needs an installed table. Every test starts
 * and ends with an empty table, and builds its tables by scrambling plain text with kUserId and
 * reading it back with the same id.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/QVKeyDictionary.h"
#include "model/QVKeyScrambler.h"
#include "support/LogCapture.h"

namespace {

const std::string kUserId = "game-1234";

// Round trip through the scrambler so a test can write its table as plain text; reading needs the
// same user id that scrambled it.
QVKeyTable tableFromText(const std::string& text) {
    std::string scrambled = QVKeyScrambler::scramble(text, kUserId);
    return readKeyTable(scrambled.data(), scrambled.size(), kUserId);
}

// Joins count numbered names with line feeds and no trailing one, so lines(3, "k") gives k0, k1
// and k2 on ids 0 to 2.
std::string lines(int count, const std::string& prefix) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + prefix + std::to_string(i);
    return text;
}

// Turns every line feed into a carriage return and line feed, and keeps every other byte as it is.
std::string windowsLineEnds(const std::string& text) {
    std::string windows;
    for (char c : text) windows += c == '\n' ? "\r\n" : std::string(1, c);
    return windows;
}

// The table is process-wide, so each test installs an empty one before and after to keep tables
// from leaking between tests.
class KeyDictionary : public ::testing::Test {
protected:
    void SetUp() override { installKeyTable({}); }
    void TearDown() override { installKeyTable({}); }
};

}  // namespace

TEST_F(KeyDictionary, FallsBackToFixedIdsBeforeATableIsInstalled) {
    const struct {
        const char* name;
        std::int64_t id;
    } cases[] = {{"id", 42}, {"Class Name", 33}, {"value", 10}, {"User ID", 50}, {"Position", -1}};
    // With only the empty table installed, each fixed name answers its fixed id, and a name
    // without one, such as Position, answers -1.
    for (const auto& c : cases) EXPECT_EQ(keyIdForReading(c.name), c.id) << c.name;
}

TEST_F(KeyDictionary, WritingNeedsTheInstalledTable) {
    LogCapture log;
    for (const char* name : {"id", "Class Name", "value", "User ID"}) {
        try {
            // Writing refuses even names that have a fixed id: fixed ids serve reading only.
            keyIdForWriting(name);
            FAIL() << name;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "A key is not present");
        }
    }
    // The exception text leaves the name out; only the log line carries it.
    EXPECT_TRUE(log.contains("A key is not present: Class Name"));
}

TEST_F(KeyDictionary, ReadsOneNamePerLineCountingFromZero) {
    installKeyTable(tableFromText("id\nvalue\n"));
    EXPECT_EQ(keyIdForReading("id"), 0);
    EXPECT_EQ(keyIdForReading("value"), 1);
    EXPECT_EQ(keyIdForReading(""), 2);  // the text ends with a line feed
    // Once the name is in the table, writing takes the same id as reading, as an unsigned value.
    EXPECT_EQ(keyIdForWriting("value"), 1u);
    EXPECT_EQ(keyNameForId(1), "value");
    // No name holds 33 or 50, so the fixed ids still answer.
    EXPECT_EQ(keyIdForReading("Class Name"), 33);
    EXPECT_EQ(keyIdForReading("User ID"), 50);
}

TEST_F(KeyDictionary, ReadsWindowsLineEndsAndKeepsOtherCarriageReturnsAndSpaces) {
    // Only a carriage return right before a line feed is dropped; a lone one inside a line, or at
    // the end of text with no line feed, stays part of the name.
    installKeyTable(tableFromText("Speed\r\n Name \na\rb\r\nLast\r"));
    EXPECT_EQ(keyIdForReading("Speed"), 0);
    EXPECT_EQ(keyIdForReading("Speed\r"), -1);
    EXPECT_EQ(keyIdForReading(" Name "), 1);
    EXPECT_EQ(keyIdForReading("a\rb"), 2);
    EXPECT_EQ(keyIdForReading("Last\r"), 3) << "no line feed follows it";
    // The text does not end in a line feed, so no empty name follows the last line.
    EXPECT_EQ(keyIdForReading(""), -1);
}

// A game's table saved with Windows line ends is the game's table, not another's.
TEST_F(KeyDictionary, ATableWithWindowsLineEndsHoldsTheFixedNamesOnTheirLines) {
    std::vector<std::string> names(52);
    for (std::size_t line = 0; line < names.size(); ++line) names[line] = "name " + std::to_string(line);
    // Puts each fixed name on the line of its id; every fixed id must be below 52 for this
    // indexing to stay in range.
    for (const QVFixedKey& fixed : fixedKeyIds()) names[fixed.id] = fixed.name;
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    const QVKeyTable table = tableFromText(text);
    EXPECT_TRUE(holdsFixedKeys(table));
    // Once the line ends are taken off, every line is plain text.
    EXPECT_EQ(firstLineNotText(table), std::nullopt);
    EXPECT_EQ(table.at("name 51"), 51u);
    EXPECT_EQ(table.at(""), 52u) << "the text ends in a line end";
}

TEST_F(KeyDictionary, EmptyTextEntersTheEmptyName) {
    // Zero bytes still make one line, the empty name, on id 0.
    QVKeyTable table = readKeyTable("", 0, kUserId);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(""), 0u);
}

TEST_F(KeyDictionary, FixedIdAnswersOnlyWhileNoNameHoldsIt) {
    installKeyTable(tableFromText(lines(42, "k")));  // ids 0 to 41
    EXPECT_EQ(keyIdForReading("id"), 42);
    installKeyTable(tableFromText(lines(43, "k")));  // id 42 now names "k42"
    // Once k42 holds id 42, the fixed id no longer answers for id, which is on no line, so reading
    // gives -1.
    EXPECT_EQ(keyIdForReading("id"), -1);
}

TEST_F(KeyDictionary, RepeatedNameKeepsItsFirstLine) {
    installKeyTable(tableFromText("a\nb\na\nc"));
    EXPECT_EQ(keyIdForReading("a"), 0);
    EXPECT_EQ(keyIdForReading("c"), 3);
    try {
        keyNameForId(2);
        FAIL();
    } catch (const std::out_of_range& error) {
        // The expected text is the message of unordered_map::at's out_of_range, passed on
        // unchanged.
        EXPECT_STREQ(error.what(), "invalid unordered_map<K, T> key");
    }
    // Id 4 lies past the last line.
    EXPECT_THROW(keyNameForId(4), std::out_of_range);
}

TEST_F(KeyDictionary, WrongUserIdReadsOtherNames) {
    std::string scrambled = QVKeyScrambler::scramble("id\nvalue", kUserId);
    // A different user id unscrambles to different names, so the original id is not among them.
    QVKeyTable table = readKeyTable(scrambled.data(), scrambled.size(), "someone-else");
    EXPECT_EQ(table.count("id"), 0u);
}

TEST_F(KeyDictionary, CollectsRegisteredNames) {
    registerKeyName("value");
    registerKeyName("Speed");
    // Registering a name twice keeps one entry.
    registerKeyName("value");
    EXPECT_EQ(registeredKeyNames().count("Speed"), 1u);
    EXPECT_EQ(registeredKeyNames().count("value"), 1u);
}

TEST_F(KeyDictionary, AGameTableHoldsTheFixedNamesOnTheirLines) {
    QVKeyTable table;
    // Places each fixed name on its fixed id, the layout holdsFixedKeys looks for.
    for (const QVFixedKey& fixed : fixedKeyIds()) table.emplace(std::string(fixed.name), fixed.id);
    EXPECT_TRUE(holdsFixedKeys(table));
    table["Name"] = 0;
    EXPECT_TRUE(holdsFixedKeys(table)) << "other names may stand anywhere";
    // Moving a fixed name off its id fails the check, and so do removing it and a table with
    // nothing in it.
    table["User ID"] = 51;
    EXPECT_FALSE(holdsFixedKeys(table));
    table.erase("User ID");
    EXPECT_FALSE(holdsFixedKeys(table));
    EXPECT_FALSE(holdsFixedKeys({}));
}

TEST_F(KeyDictionary, NamesOfEveryLengthFindTheirOwnLine) {
    // Names that share a prefix and differ only in their last byte, or only in
    // length, around the multiples of eight bytes a look-up hashes at once.
    std::string text;
    std::vector<std::string> names;
    for (std::size_t length = 1; length <= 24; ++length) {
        for (char last : {'a', 'b'}) {
            // Each length gives two names, ending in a and b, so length L takes ids 2(L-1) and
            // 2(L-1)+1; length 8 puts kkkkkkka on 14 and kkkkkkkb on 15.
            names.push_back(std::string(length - 1, 'k') + last);
            text += (names.size() > 1 ? "\n" : "") + names.back();
        }
    }
    installKeyTable(tableFromText(text));
    for (std::size_t line = 0; line < names.size(); ++line) EXPECT_EQ(keyIdForReading(names[line]), int(line)) << names[line];
    // Neither 25 nor 8 k's is a name, since the longest names have 24 bytes and every name ends in
    // a or b; both must miss rather than match a neighbour.
    EXPECT_EQ(keyIdForReading(std::string(25, 'k')), -1);
    EXPECT_EQ(keyIdForReading(std::string(8, 'k')), -1);
}

// firstLineNotText gives the zero-based line of the first name that fails, such as one holding a
// control character or malformed UTF-8, and nullopt when all pass; tabs and letters beyond ASCII
// pass. The control-character text is split into two literals so that c is not read as a further
// hex digit of the escape.
TEST_F(KeyDictionary, ANameThatIsNotTextMarksItsLine) {
    const struct {
        const char* name;
        std::string text;
        std::optional<std::uint32_t> line;
    } cases[] = {
        {"plain names", "id\nPosition\nCollision Shape", std::nullopt},
        {"carriage returns, tabs and letters beyond ASCII", "Speed\r\nTab\there\nÜberschrift 名前", std::nullopt},
        {"a control character", "a\nb\x01" "c\nd", 1u},
        {"a byte that starts no UTF-8 character", "a\nb\nc\xFF", 2u},
        {"a sequence cut short", "a\xC3\nb", 0u},
        {"an overlong form", "a\nb\n\xC0\xAF", 2u},
        {"a surrogate", "a\n\xED\xA0\x80", 1u},
    };
    for (const auto& c : cases) EXPECT_EQ(firstLineNotText(tableFromText(c.text)), c.line) << c.name;
}

TEST_F(KeyDictionary, OnlyIdsOfTheInstalledTableOrTheFixedOnesAreKnown) {
    EXPECT_TRUE(keyIdIsKnown(123456)) << "no table installed: nothing to tell";
    installKeyTable(tableFromText("a\nb\na\nc"));
    // Ids 0, 1 and 3 are named lines, and 10, 33, 42 and 50 are the fixed ids of value, Class
    // Name, id and User ID.
    for (std::uint32_t id : {0u, 1u, 3u, 10u, 33u, 42u, 50u}) EXPECT_TRUE(keyIdIsKnown(id)) << id;
    // Id 2 lost its name to the repeated a, 4 is past the table, and 51 is no fixed id.
    for (std::uint32_t id : {2u, 4u, 51u, 4294967295u}) EXPECT_FALSE(keyIdIsKnown(id)) << id;
}

// The ceiling counts names: not line ends, blank lines or a name's repeats.
TEST_F(KeyDictionary, ATableOfMoreNamesThanATableMayHoldIsRefused) {
    // full holds exactly kMaxKeyNames distinct names, with no trailing line feed.
    const std::string full = lines(static_cast<int>(kMaxKeyNames), "k");
    const struct {
        const char* what;
        std::string text;
        bool refused;
    } cases[] = {
        {"as many names as a table may hold", full, false},
        {"and a line feed at the end", full + "\n", false},
        {"and blank lines", "\n\n" + full + "\n\n\n", false},
        {"with Windows line ends", windowsLineEnds(full + "\n"), false},
        {"and a name repeated", full + "\nk0\nk1", false},
        {"one name more", full + "\nk", true},
        {"one name more, after blank lines", full + "\n\n\nk\n", true},
    };
    for (const auto& c : cases) {
        try {
            const QVKeyTable table = tableFromText(c.text);
            EXPECT_FALSE(c.refused) << c.what;
            // The empty name from blank lines or a final line end is also an entry, so the size
            // may pass the ceiling by one without a refusal.
            EXPECT_GE(table.size(), kMaxKeyNames) << c.what;
        } catch (const std::length_error& error) {
            EXPECT_TRUE(c.refused) << c.what;
            EXPECT_STREQ(error.what(), "the key table holds more than 100000 names");
        }
    }
}

// Blank lines take ids too, however many: a name after them is still known by its line.
TEST_F(KeyDictionary, ANameAfterManyBlankLinesKeepsItsLine) {
    installKeyTable(tableFromText("a" + std::string(5000, '\n') + "b"));
    EXPECT_EQ(keyIdForReading("b"), 5000);
    EXPECT_TRUE(keyIdIsKnown(5000));
    EXPECT_EQ(keyNameForId(5000), "b");
    for (std::uint32_t id : {2u, 4999u, 5001u}) EXPECT_FALSE(keyIdIsKnown(id)) << id;
}
