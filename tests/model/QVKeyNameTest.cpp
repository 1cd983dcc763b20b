/*
 * Tests QVKeyName, whose readingId must equal what keyIdForReading gives under whichever table is
 * installed now, even after it was asked under an earlier one. Also tests the QVMessagePackMap
 * getters that take a QVKeyName, which must find, miss and throw exactly like those taking the
 * name as text. Each test starts and ends with an empty table installed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ModelTestSupport.h"
#include "model/QVKeyName.h"
#include "model/QVKeyScrambler.h"

namespace {

// Scrambles and reads back with one user id, so the table holds the text's lines as written.
QVKeyTable keyNameTable(const std::string& text) {
    const std::string userId = "key-name-test";
    const std::string scrambled = QVKeyScrambler::scramble(text, userId);
    return readKeyTable(scrambled.data(), scrambled.size(), userId);
}

class KeyName : public ::testing::Test {
protected:
    void SetUp() override { installKeyTable({}); }
    void TearDown() override { installKeyTable({}); }
};

}  // namespace

// A remembered id holds for the table it was read from only; before any table
// the fixed names answer their fixed ids.
TEST_F(KeyName, AnswersAsTheDictionaryDoesForEveryTableInstalled) {
    const QVKeyName speed("Key name test speed");
    const QVKeyName value("value");
    EXPECT_EQ(speed.readingId(), -1);
    EXPECT_EQ(value.readingId(), keyIdForReading("value"));
    EXPECT_GE(value.readingId(), 0);

    installKeyTable(keyNameTable("a\nKey name test speed\nvalue"));
    EXPECT_EQ(speed.readingId(), 1);
    // Asking again under the same table gives the same id.
    EXPECT_EQ(speed.readingId(), 1);
    EXPECT_EQ(value.readingId(), 2);
    // A new table replaces the remembered id: speed moves to 0, and value, on neither of the two
    // lines, falls back to its fixed id.
    installKeyTable(keyNameTable("Key name test speed\nb"));
    EXPECT_EQ(speed.readingId(), 0);
    EXPECT_EQ(value.readingId(), keyIdForReading("value"));
    installKeyTable(keyNameTable("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk"));
    // Eleven lines fill ids 0 to 10, so value's fixed id, 10 in the dictionary test, now belongs
    // to k, and reading value gives -1.
    EXPECT_EQ(value.readingId(), -1);
    installKeyTable({});
    EXPECT_EQ(speed.readingId(), -1);
    EXPECT_EQ(value.readingId(), keyIdForReading("value"));
}

// Every getter by a key name finds, misses and refuses exactly as its twin
// by text does.
TEST_F(KeyName, MapReadsByKeyNameMatchTheirReadsByText) {
    installModelKeys({"count", "ratio", "flag", "label", "absent"});
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    written.setInt("count", -3);
    written.setDouble("ratio", 0.25);
    written.setBool("flag", true);
    written.setString("label", "text");
    msgpack::object_handle keep;
    const QVMessagePackMap map = throughBuffer(written, keep);

    const QVKeyName count("count"), ratio("ratio"), flag("flag"), label("label"), absent("absent");
    std::int32_t i = 0, iByText = 0;
    std::uint32_t u = 9;
    float f = 0, fByText = 0;
    double d = 0;
    bool b = false;
    std::string s, sByText;
    EXPECT_EQ(map.getInt(count, i), map.getInt("count", iByText));
    EXPECT_EQ(i, -3);
    EXPECT_EQ(iByText, -3);
    EXPECT_TRUE(map.getFloat(ratio, f) && map.getFloat("ratio", fByText));
    EXPECT_EQ(f, fByText);
    EXPECT_TRUE(map.getDouble(ratio, d));
    EXPECT_EQ(d, 0.25);
    EXPECT_TRUE(map.getBool(flag, b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(map.getString(label, s) && map.getString("label", sByText));
    EXPECT_EQ(s, "text");
    EXPECT_EQ(s, sByText);
    EXPECT_EQ(map.find(flag), map.find("flag"));
    EXPECT_EQ(map.find(absent), nullptr);
    // A miss returns false and leaves u at 9; a present value of the wrong kind, the -3 or the
    // text, throws instead.
    EXPECT_FALSE(map.getUInt(absent, u));
    EXPECT_EQ(u, 9u);
    EXPECT_THROW(map.getUInt(count, u), msgpack::type_error);
    EXPECT_THROW(map.getBool(label, b), msgpack::type_error);
}
