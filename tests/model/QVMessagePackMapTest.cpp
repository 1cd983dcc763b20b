/*
 * Tests QVMessagePackMap, which holds MessagePack values under integer key ids taken from the
 * installed key table. A map made with a zone is filled through setters, which need the zone and a
 * name in the table. A map without a zone is filled from decoded MessagePack maps through
 * addEntries and read through getters. Getters return false and leave their output alone when the
 * key is absent, and throw msgpack::type_error when the value has the wrong kind or range. The
 * last tests cover QVRecordReader::decodeLimits and files of records packed back to back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ModelTestSupport.h"

namespace {

// Each test can use the names a, b and flag; TearDown puts back the empty table.
class MessagePackMap : public ::testing::Test {
protected:
    void SetUp() override { installModelKeys({"a", "b", "flag"}); }
    void TearDown() override { installKeyTable({}); }

    // Builds an integer the way MessagePack stores it: values from zero up as POSITIVE_INTEGER in
    // u64, negatives as NEGATIVE_INTEGER in i64.
    msgpack::object integer(std::int64_t value) {
        msgpack::object object;
        if (value >= 0) {
            object.type = msgpack::type::POSITIVE_INTEGER;
            object.via.u64 = static_cast<std::uint64_t>(value);
        } else {
            object.type = msgpack::type::NEGATIVE_INTEGER;
            object.via.i64 = value;
        }
        return object;
    }

    // A map for reading holding one object under "a".
    QVMessagePackMap holding(const msgpack::object& value) {
        // The key is a's id for writing, so getters by the name a find this value.
        msgpack::object_kv pair{integer(keyIdForWriting("a")), value};
        msgpack::object map;
        map.type = msgpack::type::MAP;
        map.via.map.size = 1;
        map.via.map.ptr = &pair;
        QVMessagePackMap read;
        read.addEntries(map);
        return read;
    }

    // Zone for the writable maps, a fixture member so it lives as long as each test.
    msgpack::zone zone;
};

}  // namespace

TEST_F(MessagePackMap, EverySetterNeedsAZoneBeforeAnything) {
    QVMessagePackMap readOnly;
    const std::function<void(const char*)> setters[] = {
        [&](const char* n) { readOnly.setInt(n, 1); },
        [&](const char* n) { readOnly.setUInt(n, 1); },
        [&](const char* n) { readOnly.setFloat(n, 1); },
        [&](const char* n) { readOnly.setDouble(n, 1); },
        [&](const char* n) { readOnly.setBool(n, true); },
        [&](const char* n) { readOnly.setString(n, "x"); },
        [&](const char* n) { readOnly.setStringMap(n, {{"k", "v"}}); },
        [&](const char* n) { readOnly.setUIntArray(n, {1}); },
        [&](const char* n) { readOnly.setStringArray(n, {"x"}); },
        [&](const char* n) { readOnly.setMap(n, QVMessagePackMap()); },
    };
    for (const auto& set : setters) {
        // The zone is checked before the key, so even an unknown name gives "Zone not set".
        for (const char* name : {"a", "not a key"}) {
            try {
                set(name);
                FAIL();
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "Zone not set");
            }
        }
    }
    // The failed setters leave nothing behind, and asking the map for its zone throws as well.
    EXPECT_TRUE(readOnly.empty());
    EXPECT_THROW(readOnly.zone(), std::logic_error);
}

TEST_F(MessagePackMap, SetterOfAnUnknownNameFails) {
    QVMessagePackMap map(zone);
    // With a zone set, the name is checked: an unknown one throws runtime_error and adds nothing.
    EXPECT_THROW(map.setBool("Unknown", true), std::runtime_error);
    EXPECT_TRUE(map.empty());
}

TEST_F(MessagePackMap, SignedIntegersTakeTheirMessagePackKind) {
    const struct {
        std::int32_t value;
        msgpack::type::object_type kind;
    } cases[] = {{-1, msgpack::type::NEGATIVE_INTEGER},
                 {0, msgpack::type::POSITIVE_INTEGER},
                 {5, msgpack::type::POSITIVE_INTEGER},
                 {std::numeric_limits<std::int32_t>::min(), msgpack::type::NEGATIVE_INTEGER}};
    // Only negative values take NEGATIVE_INTEGER, zero counting as positive; the output starts at
    // 77 so a getter that wrote nothing would show.
    for (const auto& c : cases) {
        QVMessagePackMap map(zone);
        map.setInt("a", c.value);
        ASSERT_NE(map.find("a"), nullptr);
        EXPECT_EQ(map.find("a")->type, c.kind);
        std::int32_t read = 77;
        EXPECT_TRUE(map.getInt("a", read));
        EXPECT_EQ(read, c.value);
    }
}

TEST_F(MessagePackMap, IntegerRangesAtThe32BitBoundaries) {
    const struct {
        std::int64_t stored;
        bool intAccepts;
        bool uintAccepts;
    } cases[] = {
        {2147483647LL, true, true},  {2147483648LL, false, true}, {4294967295LL, false, true},
        {4294967296LL, false, false}, {-2147483648LL, true, false}, {-2147483649LL, false, false},
    };
    // getInt takes -2147483648 to 2147483647 and getUInt 0 to 4294967295; one past either end
    // throws instead of wrapping, so 2147483648 fails getInt but fits getUInt.
    for (const auto& c : cases) {
        QVMessagePackMap map = holding(integer(c.stored));
        std::int32_t asInt = 0;
        std::uint32_t asUInt = 0;
        if (c.intAccepts) {
            EXPECT_TRUE(map.getInt("a", asInt));
            EXPECT_EQ(asInt, c.stored);
        } else {
            EXPECT_THROW(map.getInt("a", asInt), msgpack::type_error) << c.stored;
        }
        if (c.uintAccepts) {
            EXPECT_TRUE(map.getUInt("a", asUInt));
            EXPECT_EQ(asUInt, static_cast<std::uint64_t>(c.stored));
        } else {
            EXPECT_THROW(map.getUInt("a", asUInt), msgpack::type_error) << c.stored;
        }
    }
}

TEST_F(MessagePackMap, RepeatedKeyKeepsTheFirstValue) {
    QVMessagePackMap map(zone);
    map.setBool("flag", true);
    // Setting a key already present keeps the first value, so this false is dropped.
    map.setBool("flag", false);
    bool read = false;
    EXPECT_TRUE(map.getBool("flag", read));
    EXPECT_TRUE(read);
}

// Records in any key order: every key is found, and a key held twice (in one
// map or across two added maps) keeps the value that came first.
TEST_F(MessagePackMap, DecodedKeysInAnyOrderKeepTheirFirstValue) {
    const std::uint32_t a = keyIdForWriting("a"), b = keyIdForWriting("b"), flag = keyIdForWriting("flag");
    struct Case {
        std::vector<std::pair<std::uint32_t, std::int64_t>> first, second;
        std::int64_t a, b, flag;
    };
    // In the third case b=2 and a=1 come first, so the later b=9 and a=8 are dropped; in the last,
    // b=2 from the first map wins over b=6 from the second.
    const Case cases[] = {
        {{{a, 1}, {b, 2}, {flag, 3}}, {}, 1, 2, 3},
        {{{flag, 3}, {b, 2}, {a, 1}}, {}, 1, 2, 3},
        {{{b, 2}, {a, 1}, {b, 9}, {flag, 3}, {a, 8}}, {}, 1, 2, 3},
        {{{flag, 3}, {a, 1}}, {{a, 7}, {b, 2}}, 1, 2, 3},
        {{{b, 2}}, {{flag, 3}, {b, 6}, {a, 1}}, 1, 2, 3},
    };
    // Fills storage with the pairs and returns a map object pointing into it, so storage must
    // outlive the addEntries call; each call clears it first.
    const auto asMap = [&](const std::vector<std::pair<std::uint32_t, std::int64_t>>& pairs,
                           std::vector<msgpack::object_kv>& storage) {
        storage.clear();
        for (const auto& [key, value] : pairs) storage.push_back({integer(key), integer(value)});
        msgpack::object map;
        map.type = msgpack::type::MAP;
        map.via.map.size = static_cast<std::uint32_t>(storage.size());
        map.via.map.ptr = storage.data();
        return map;
    };
    for (const Case& c : cases) {
        std::vector<msgpack::object_kv> first, second;
        QVMessagePackMap map;
        map.addEntries(asMap(c.first, first));
        map.addEntries(asMap(c.second, second));
        // Repeats are not stored, so every case leaves exactly the three names.
        EXPECT_EQ(map.size(), 3u);
        std::int32_t readA = 0, readB = 0, readFlag = 0;
        EXPECT_TRUE(map.getInt("a", readA) && map.getInt("b", readB) && map.getInt("flag", readFlag));
        EXPECT_EQ(readA, c.a);
        EXPECT_EQ(readB, c.b);
        EXPECT_EQ(readFlag, c.flag);
    }
}

// A model reads all its attributes through one map, cleared between them: no
// attribute may find a value of the one read before it.
TEST_F(MessagePackMap, AClearedMapFindsOnlyWhatIsAddedAfter) {
    QVMessagePackMap map = holding(integer(5));
    // Clearing must drop the earlier a, or the look-up below would find 5.
    map.clear();
    EXPECT_TRUE(map.empty());
    msgpack::object_kv pair{integer(keyIdForWriting("b")), integer(7)};
    msgpack::object next;
    next.type = msgpack::type::MAP;
    next.via.map.size = 1;
    next.via.map.ptr = &pair;
    map.addEntries(next);
    std::int32_t a = -1, b = -1;
    EXPECT_FALSE(map.getInt("a", a));
    EXPECT_EQ(a, -1);
    EXPECT_TRUE(map.getInt("b", b));
    EXPECT_EQ(b, 7);
}

TEST_F(MessagePackMap, AbsentKeysLeaveTheValueUntouched) {
    QVMessagePackMap map(zone);
    map.setBool("flag", true);
    std::int32_t i = 7;
    std::uint32_t u = 8;
    float f = 9;
    bool b = true;
    std::string s = "kept";
    EXPECT_FALSE(map.getInt("a", i));
    EXPECT_FALSE(map.getUInt("a", u));
    EXPECT_FALSE(map.getFloat("a", f));
    // An unknown name misses like an absent key instead of throwing, unlike the setters.
    EXPECT_FALSE(map.getBool("not a key", b));
    EXPECT_FALSE(map.getString("b", s));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(u, 8u);
    EXPECT_EQ(f, 9.0f);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "kept");
}

TEST_F(MessagePackMap, WrongTypesRaiseTheMessagePackTypeError) {
    QVMessagePackMap map = holding(integer(1));
    bool b = false;
    std::string s;
    std::vector<std::uint32_t> ids;
    QVMessagePackMap nested;
    // An integer under a satisfies none of these getters; each throws msgpack::type_error rather
    // than returning false.
    EXPECT_THROW(map.getBool("a", b), msgpack::type_error);
    EXPECT_THROW(map.getString("a", s), msgpack::type_error);
    EXPECT_THROW(map.getUIntArray("a", ids), msgpack::type_error);
    EXPECT_THROW(map.getMap("a", nested), msgpack::type_error);
}

TEST_F(MessagePackMap, RecordKeysMustBePositive32BitIntegers) {
    // -1, 4294967296 and text are each refused as record keys, and an object that is not a map is
    // refused as a record.
    for (const msgpack::object& key : {integer(-1), integer(4294967296LL), msgpack::object(std::string_view("text"))}) {
        msgpack::object_kv pair{key, integer(1)};
        msgpack::object record;
        record.type = msgpack::type::MAP;
        record.via.map.size = 1;
        record.via.map.ptr = &pair;
        QVMessagePackMap map;
        EXPECT_THROW(map.addEntries(record), msgpack::type_error);
    }
    QVMessagePackMap map;
    EXPECT_THROW(map.addEntries(integer(3)), msgpack::type_error);
}

TEST_F(MessagePackMap, RoundTripsEveryKindThroughARealBuffer) {
    QVMessagePackMap nested(zone);
    nested.setUInt("id", 12);

    QVMessagePackMap map(zone);
    map.setInt("a", -3);
    map.setFloat("b", 2.5f);
    map.setDouble("value", 0.1);
    // The length-10 constructor keeps the embedded NUL, which a plain literal would cut off.
    map.setString("Name", std::string("bytes\0here", 10));
    map.setStringMap("User ID", {{"k", "v"}, {"x", ""}});
    map.setUIntArray("children", {7, 4294967295u});
    map.setStringArray("connectedAttributes", {"In", ""});
    map.setMap("Class Name", nested);

    msgpack::object_handle handle;
    QVMessagePackMap read = throughBuffer(map, handle);
    // Decoding keeps one entry per key set.
    EXPECT_EQ(read.size(), map.size());

    std::int32_t a = 0;
    float b = 0;
    double value = 0;
    std::string name;
    std::unordered_map<std::string, std::string> strings;
    std::vector<std::uint32_t> children;
    std::vector<std::string> ports;
    QVMessagePackMap readNested;
    std::uint32_t nestedId = 0;
    EXPECT_TRUE(read.getInt("a", a));
    EXPECT_TRUE(read.getFloat("b", b));
    // A value set as float comes back as FLOAT32, not widened to FLOAT64.
    EXPECT_EQ(read.find("b")->type, msgpack::type::FLOAT32);
    EXPECT_TRUE(read.getDouble("value", value));
    EXPECT_TRUE(read.getString("Name", name));
    EXPECT_TRUE(read.getStringMap("User ID", strings));
    EXPECT_TRUE(read.getUIntArray("children", children));
    EXPECT_TRUE(read.getStringArray("connectedAttributes", ports));
    EXPECT_TRUE(read.getMap("Class Name", readNested));
    EXPECT_TRUE(readNested.getUInt("id", nestedId));
    EXPECT_EQ(a, -3);
    EXPECT_EQ(b, 2.5f);
    EXPECT_EQ(value, 0.1);
    EXPECT_EQ(name, std::string("bytes\0here", 10));
    EXPECT_EQ(strings, (std::unordered_map<std::string, std::string>{{"k", "v"}, {"x", ""}}));
    EXPECT_EQ(children, (std::vector<std::uint32_t>{7, 4294967295u}));
    EXPECT_EQ(ports, (std::vector<std::string>{"In", ""}));
    EXPECT_EQ(nestedId, 12u);
}

TEST_F(MessagePackMap, DecodeLimitsRefuseArraysLongerThanTheirBytes) {
    // An array header claiming 2^32-1 elements, followed by nothing.
    const char bytes[] = {char(0xdd), char(0xff), char(0xff), char(0xff), char(0xff)};
    // The limits are sized to the five bytes, so the claimed count must be refused; any exception
    // type passes.
    EXPECT_ANY_THROW(msgpack::unpack(bytes, sizeof(bytes), nullptr, nullptr,
                                     QVRecordReader::decodeLimits(sizeof(bytes))));
}

TEST_F(MessagePackMap, VectorsAreArraysOfExactlyTheirAxes) {
    QVMessagePackMap map(zone);
    map.setVec2("a", engine::Vec2(1.5f, -2.0f));
    map.setVec3("b", engine::Vec3(1, 2, 3));
    engine::Vec2 point;
    engine::Vec3 vector;
    EXPECT_TRUE(map.getVec2("a", point));
    EXPECT_TRUE(map.getVec3("b", vector));
    EXPECT_EQ(point.x, 1.5f);
    EXPECT_EQ(point.y, -2.0f);
    EXPECT_EQ(vector.z, 3.0f);
    // Each axis is stored as FLOAT32.
    EXPECT_EQ(map.find("a")->via.array.ptr[0].type, msgpack::type::FLOAT32);
    // Three elements are not a point, two are not a 3D vector.
    EXPECT_THROW(map.getVec2("b", point), msgpack::type_error);
    EXPECT_THROW(map.getVec3("a", vector), msgpack::type_error);
}

TEST_F(MessagePackMap, NumbersReadFromIntegersAndFloats) {
    msgpack::object items[] = {integer(1), integer(-2)};
    msgpack::object array;
    array.type = msgpack::type::ARRAY;
    array.via.array.size = 2;
    array.via.array.ptr = items;
    engine::Vec2 point;
    // Integer elements are accepted and converted, so 1 and -2 read as 1.0 and -2.0.
    EXPECT_TRUE(holding(array).getVec2("a", point));
    EXPECT_EQ(point.x, 1.0f);
    EXPECT_EQ(point.y, -2.0f);

    msgpack::object huge;
    huge.type = msgpack::type::FLOAT64;
    huge.via.f64 = 1e300;
    float value = 0;
    // A FLOAT64 too large for float narrows to infinity instead of failing, while a bool is no
    // number and throws.
    EXPECT_TRUE(holding(huge).getFloat("a", value));
    EXPECT_TRUE(std::isinf(value));
    EXPECT_THROW(holding(msgpack::object(true)).getFloat("a", value), msgpack::type_error);
}

TEST_F(MessagePackMap, RecordFileIsMapsBackToBack) {
    msgpack::sbuffer file;
    // Packs two records one after another into one buffer, with no length or separator between
    // them.
    for (std::uint32_t id : {5u, 6u}) {
        QVMessagePackMap record(zone);
        record.setUInt("id", id);
        msgpack::pack(file, record.toObject(zone));
    }
    std::vector<std::uint32_t> ids;
    std::size_t offset = 0;
    // Each unpack moves offset past the map it read, so the loop ends when offset reaches the
    // buffer's end.
    while (offset < file.size()) {
        msgpack::object_handle handle =
            msgpack::unpack(file.data(), file.size(), offset, nullptr, nullptr, QVRecordReader::decodeLimits(file.size()));
        QVMessagePackMap read;
        read.addEntries(handle.get());
        std::uint32_t id = 0;
        // The result is not checked, so a record without an id would push 0.
        read.getUInt("id", id);
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{5, 6}));

    // The second map missing its last byte.
    offset = 0;
    // The first record is whole and decodes, moving offset to the second, which is now one byte
    // short.
    msgpack::unpack(file.data(), file.size() - 1, offset);
    try {
        msgpack::unpack(file.data(), file.size() - 1, offset);
        FAIL();
    } catch (const msgpack::insufficient_bytes& error) {
        EXPECT_STREQ(error.what(), "insufficient bytes");
    }
}

// Small maps are walked and larger ones searched: every size finds each of its
// keys and none of the keys between, before or after them.
TEST_F(MessagePackMap, MapsOfEverySizeFindExactlyTheirKeys) {
    for (std::uint32_t size = 0; size <= 20; ++size) {
        std::vector<msgpack::object_kv> pairs;
        // Even ids only, in reverse, so the map sorts them and odd ids fall between.
        for (std::uint32_t i = size; i > 0; --i) pairs.push_back({integer(2 * i), integer(100 + i)});
        msgpack::object object;
        object.type = msgpack::type::MAP;
        object.via.map.size = size;
        object.via.map.ptr = pairs.data();
        QVMessagePackMap map;
        map.addEntries(object);
        // For size 3 the keys are 6, 4 and 2, holding 103, 102 and 101; ids 0 to 8 are asked, and
        // only 2, 4 and 6 may be found.
        for (std::uint32_t id = 0; id <= 2 * size + 2; ++id) {
            const msgpack::object* found = map.findById(id);
            const bool present = id % 2 == 0 && id >= 2 && id <= 2 * size;
            ASSERT_EQ(found != nullptr, present) << "size " << size << ", id " << id;
            if (present) {
                // Key 2i holds 100 + i, so id 4 must give 102.
                EXPECT_EQ(found->via.u64, 100u + id / 2);
            }
        }
    }
}
