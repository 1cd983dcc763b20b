#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <msgpack/unpack_decl.hpp>

#include "model/QVMessagePackMap.h"

// Decodes a record file: MessagePack maps one after another, nothing between
// them. A nil object after a record ends the file early ("end" is logged). The
// records point into the caller's bytes and into a zone of their own, which
// lives until the next record has been decoded, so memory stays at one file
// plus two records. The two zones take turns and are emptied for reuse rather
// than made anew.
//
// Decoding is bounded: no object can ask for more elements or bytes than the
// remaining bytes could hold, no record for more than kMaxValuesPerRecord
// values or more than 64 levels of nesting. So a file of any size never makes
// the decoder hold more than two records of that bound, far below what a large
// file takes itself. Errors are thrown: msgpack::insufficient_bytes
// ("insufficient bytes") for data that ends inside an object,
// msgpack::parse_error ("parse error") for a byte that starts none,
// std::length_error for a record past the bounds, and msgpack::type_error for a
// record that is not a map of positive integer keys below 2^32 (QVRecordError,
// naming the value's byte, for a value that is no map, a nil before any record
// included).
class QVRecordReader {
public:
    QVRecordReader(const std::uint8_t* data, std::size_t size);
    ~QVRecordReader();
    QVRecordReader(const QVRecordReader&) = delete;
    QVRecordReader& operator=(const QVRecordReader&) = delete;

    // Replaces the record's entries with the next record's. False at the end of
    // the data or at a nil object that follows a record.
    bool next(QVMessagePackMap& record);

    std::size_t offset() const { return offset_; }

    // Decoding bounds for a buffer of this many bytes: no record can ask for
    // more elements or nesting than its bytes justify.
    static msgpack::unpack_limit decodeLimits(std::size_t byteCount);

    // The values (array elements, map keys and map values, at any depth) one
    // record may hold: far more than any model's record has, and few enough
    // that their objects take a few tens of megabytes at most.
    static constexpr std::uint64_t kMaxValuesPerRecord = std::uint64_t{1} << 20;

private:
    struct Decoder;

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
    std::unique_ptr<msgpack::zone> zones_[2];
    std::size_t currentZone_ = 0;
    std::unique_ptr<Decoder> decoder_;
    bool readRecord_ = false;
};
