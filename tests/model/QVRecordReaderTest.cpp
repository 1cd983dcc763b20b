/*
 * Checks how QVRecordReader reads a buffer of concatenated MessagePack maps. Each call of next
 * fills a QVMessagePackMap and returns true for each record. It returns false when the data runs
 * out, or at a nil that follows at least one record. It throws msgpack or std::length_error
 * exceptions for records that are cut short, malformed, badly keyed, nested too deep or too large.
 * The helpers build records with integer keys, join byte runs, collect ids until the reader stops,
 * and step a reader past good records before checking the type and text of the next failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <msgpack.hpp>

#include "support/LogCapture.h"
#include "model/QVRecordReader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record of integer keys: {1: id, 2: "text"}.
Bytes record(std::uint32_t id) {
    // The map header says 2, so exactly two key-value pairs must follow it; packing a different
    // number would leave a map with the wrong entry count.
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_map(2);
    packer.pack(1u);
    packer.pack(id);
    packer.pack(2u);
    packer.pack(std::string("text"));
    // Copies the packed bytes out so the record outlives the buffer; record(7), for example, is a
    // two-entry map whose key 1 holds 7.
    return Bytes(buffer.data(), buffer.data() + buffer.size());
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    // Appends the parts in argument order, so the reader meets the records in the order they are
    // listed.
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The ids of the records read before the reader stopped or threw.
std::vector<std::uint32_t> readIds(const Bytes& bytes, bool& threw) {
    std::vector<std::uint32_t> ids;
    // The reader gets only a pointer and a size into bytes, so bytes must stay alive for as long
    // as the reader is used.
    QVRecordReader reader(bytes.data(), bytes.size());
    // One map is passed to every call of next.
    QVMessagePackMap record;
    // Cleared first so an earlier value in the caller's flag cannot pass for this run's result.
    threw = false;
    // Ids gathered before an exception stay in ids, so a test can see how far reading got;
    // findById(1) is dereferenced, so every record read must hold key 1.
    try {
        while (reader.next(record)) ids.push_back(QVMessagePackMap::toUInt(*record.findById(1)));
    } catch (const std::exception&) {
        // Any std::exception counts here; the exact type and text are pinned by
        // expectThrowsAfterRecords.
        threw = true;
    }
    return ids;
}

// Error is the exception type the failing call must throw; any other type escapes the catch below
// and gtest reports it as a failure.
template <class Error>
void expectThrowsAfterRecords(const Bytes& bytes, std::size_t recordsBefore, const char* message) {
    QVRecordReader reader(bytes.data(), bytes.size());
    QVMessagePackMap record;
    // ASSERT_TRUE returns from this void helper on failure, so the error check below never runs on
    // a reader that stopped early.
    for (std::size_t i = 0; i < recordsBefore; ++i) ASSERT_TRUE(reader.next(record));
    try {
        reader.next(record);
        // Reached only when next returned normally, whether with true or false.
        FAIL() << "no error";
    } catch (const Error& error) {
        // Compares the exact what() text, so both the exception class and its message are pinned.
        EXPECT_STREQ(error.what(), message);
    }
}

}  // namespace

// Ids 7, 3, 9 are not in numeric order, so getting them back unchanged shows the reader keeps file
// order.
TEST(RecordReader, ReadsConcatenatedMapsInFileOrder) {
    bool threw = false;
    EXPECT_EQ(readIds(concat({record(7), record(3), record(9)}), threw), (std::vector<std::uint32_t>{7, 3, 9}));
    EXPECT_FALSE(threw);
}

TEST(RecordReader, NilEndsTheFileAndLogsEnd) {
    LogCapture log;
    bool threw = false;
    // Reading stops at the nil, so record 4 and the bad byte after it are never parsed and raise
    // nothing; the capture holds exactly one line, end.
    EXPECT_EQ(readIds(concat({record(1), record(2), record(3), Bytes{0xC0}, record(4), Bytes{0xC1}}), threw),
              (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_FALSE(threw);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"end"}));
}

// Taken for the end mark, it would drop every record of the file without a word.
TEST(RecordReader, NilBeforeTheFirstRecordIsAStrayValueNamedByItsByte) {
    // With zero records before it, the nil is reported as a type error naming byte offset 0
    // instead of ending the file.
    LogCapture log;
    expectThrowsAfterRecords<msgpack::type_error>(concat({Bytes{0xC0}, record(1)}), 0,
                                                  "MessagePack type error: the value at byte 0 is a nil, not a record");
    // No end line is logged, which sets this case apart from the normal end after records.
    EXPECT_FALSE(log.contains("end"));
}

TEST(RecordReader, TruncatedTailRaisesInsufficientBytesAfterTheWholeRecords) {
    Bytes last = record(4);
    // Dropping the last byte cuts the final string of record 4 short, so the three whole records
    // read first and the fourth call throws insufficient_bytes.
    last.pop_back();
    expectThrowsAfterRecords<msgpack::insufficient_bytes>(concat({record(1), record(2), record(3), last}), 3,
                                                          "insufficient bytes");
}

TEST(RecordReader, ByteThatStartsNoObjectIsAParseError) {
    // One good record comes first, so the parse error is pinned to the second call.
    expectThrowsAfterRecords<msgpack::parse_error>(concat({record(1), Bytes{0xC1}}), 1, "parse error");
}

TEST(RecordReader, RecordThatIsNotAMapOrHasABadKeyIsATypeError) {
    const Bytes notAMap{0x93, 0x01, 0x02, 0x03};           // [1, 2, 3]
    const Bytes negativeKey{0x81, 0xFF, 0x01};             // {-1: 1}
    const Bytes stringKey{0x81, 0xA1, 'a', 0x01};          // {"a": 1}
    const Bytes hugeKey{0x81, 0xCF, 1, 0, 0, 0, 0, 0, 0, 0, 0x01};  // {2^56: 1}
    // Each bad value follows one good record, so the first next succeeds; a top-level array and
    // keys that are negative, strings or as large as 2^56 all give type_error.
    for (const Bytes& bad : {notAMap, negativeKey, stringKey, hugeKey}) {
        const Bytes bytes = concat({record(1), bad});
        // A fresh reader per case, so one case's position never carries into the next.
        QVRecordReader reader(bytes.data(), bytes.size());
        QVMessagePackMap map;
        ASSERT_TRUE(reader.next(map));
        EXPECT_THROW(reader.next(map), msgpack::type_error);
    }
}

TEST(RecordReader, SizesBeyondTheRemainingBytesAreTruncationsRefusedBeforeAllocation) {
    // Each header claims far more elements or bytes than the data holds.
    const Bytes hugeArray{0xDD, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes hugeMap{0xDF, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes hugeString{0xDB, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes hugeBinary{0xC6, 0xFF, 0xFF, 0xFF, 0xFF};
    // Declares two pairs but holds one byte: a small claim that is still short of data.
    const Bytes mapOfTwoWithOneByte{0x82, 0x01};
    // Each header is followed by no data, so the shortfall shows from the declared count alone;
    // the expected outcome is insufficient_bytes, the same as a cut-off record.
    for (const Bytes& bad : {hugeArray, hugeMap, hugeString, hugeBinary, mapOfTwoWithOneByte})
        expectThrowsAfterRecords<msgpack::insufficient_bytes>(concat({record(5), bad}), 1, "insufficient bytes");
}

TEST(RecordReader, DeepNestingIsRefused) {
    // A map whose value nests arrays a thousand deep.
    Bytes deep{0x81, 0x01};
    // Each of these bytes opens one more nested array, per the comment above.
    deep.insert(deep.end(), 1000, 0x91);
    // One final value closes the innermost array, so the data is complete and only the depth is at
    // fault.
    deep.push_back(0x00);
    QVRecordReader reader(deep.data(), deep.size());
    QVMessagePackMap record;
    try {
        reader.next(record);
        ADD_FAILURE() << "no error";
    } catch (const std::length_error& error) {
        // The first next throws length_error, because 1000 levels exceed the 64-level bound the
        // message names.
        EXPECT_STREQ(error.what(), "a record nests deeper than 64 levels");
    }
}

TEST(RecordReader, EmptyOrAbsentDataHoldsNoRecord) {
    QVMessagePackMap record;
    // A null pointer with a nonzero size gives false on the first call instead of throwing.
    QVRecordReader none(nullptr, 10);
    EXPECT_FALSE(none.next(record));
    const Bytes empty;
    // An empty buffer likewise holds no record.
    QVRecordReader nothing(empty.data(), 0);
    EXPECT_FALSE(nothing.next(record));
}

TEST(RecordReader, ARecordHoldsAtMostItsBoundOfValues) {
    // {1: [0, 0, ...]}: the map's key and value, then the array's elements.
    for (std::uint64_t elements : {QVRecordReader::kMaxValuesPerRecord - 2, QVRecordReader::kMaxValuesPerRecord - 1}) {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> packer(buffer);
        packer.pack_map(1);
        packer.pack(1u);
        // pack_array takes a 32-bit count, which the bound fits inside.
        packer.pack_array(static_cast<std::uint32_t>(elements));
        for (std::uint64_t i = 0; i < elements; ++i) packer.pack(0u);
        // sbuffer holds char, so its data is reinterpreted as the unsigned bytes the reader takes.
        QVRecordReader reader(reinterpret_cast<const std::uint8_t*>(buffer.data()), buffer.size());
        QVMessagePackMap record;
        // The total value count traced above; equal to the bound still passes.
        if (elements + 2 <= QVRecordReader::kMaxValuesPerRecord) {
            EXPECT_TRUE(reader.next(record));
        } else {
            try {
                reader.next(record);
                ADD_FAILURE() << "no error";
            } catch (const std::length_error& error) {
                EXPECT_STREQ(error.what(), "a record holds more than 1048576 values");
            }
        }
    }
}
