#include "model/QVRecordReader.h"

#include <stdexcept>
#include <string>

#include <msgpack.hpp>

#include "base/debugLog.h"
#include "model/QVRecordError.h"

namespace {

constexpr std::size_t kZoneChunkSize = 8192;
constexpr std::size_t kMaxNesting = 64;

// Strings and byte arrays stay in the file's bytes instead of being copied:
// the caller keeps them for as long as it reads the records.
bool referenceFileBytes(msgpack::type::object_type, std::size_t, void*) { return true; }

// What a value that should have been a record is, for the error that names it.
const char* kindOf(const msgpack::object& object) {
    switch (object.type) {
    case msgpack::type::NIL: return "a nil";
    case msgpack::type::BOOLEAN: return "a boolean";
    case msgpack::type::POSITIVE_INTEGER:
    case msgpack::type::NEGATIVE_INTEGER: return "an integer";
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64: return "a float";
    case msgpack::type::STR: return "a string";
    case msgpack::type::BIN: return "a byte array";
    case msgpack::type::ARRAY: return "an array";
    case msgpack::type::MAP: return "a map";
    case msgpack::type::EXT: return "an extension";
    }
    return "a value of no known type";
}

}  // namespace

// Named rather than anonymous: the reader's Decoder, which has external
// linkage, holds one.
namespace record_reader_detail {

// Builds a record's objects as msgpack's own decoder does, counting the values
// its arrays and maps set room aside for: past the bound the record is refused
// before that room is taken, however few bytes asked for it.
class BoundedRecordVisitor : public msgpack::detail::create_object_visitor {
public:
    BoundedRecordVisitor() : create_object_visitor(referenceFileBytes, nullptr, QVRecordReader::decodeLimits(0)) {}

    // Starts a record of at most that many bytes, built in the zone.
    void restart(msgpack::zone& zone, std::size_t byteCount) {
        set_zone(zone);
        m_limit = QVRecordReader::decodeLimits(byteCount);
        byteCount_ = byteCount;
        values_ = 0;
    }

    bool start_array(std::uint32_t count) {
        take(count);
        return create_object_visitor::start_array(count);
    }
    bool start_map(std::uint32_t count) {
        take(std::uint64_t{count} * 2);
        return create_object_visitor::start_map(count);
    }

private:
    void take(std::uint64_t values) {
        // More values than bytes left: the data ends inside the container.
        if (values > byteCount_) throw msgpack::insufficient_bytes("insufficient bytes");
        values_ += values;
        if (values_ > QVRecordReader::kMaxValuesPerRecord)
            throw std::length_error("a record holds more than " + std::to_string(QVRecordReader::kMaxValuesPerRecord) +
                                    " values");
    }

    std::uint64_t byteCount_ = 0;
    std::uint64_t values_ = 0;
};

}  // namespace record_reader_detail

using record_reader_detail::BoundedRecordVisitor;

// The visitor and the parser live as long as the reader: their stacks are
// taken once a file instead of once a record.
struct QVRecordReader::Decoder {
    BoundedRecordVisitor visitor;
    msgpack::detail::parse_helper<BoundedRecordVisitor> parser{visitor};

    // Decodes the object at the offset as msgpack::parse does, and moves the
    // offset past it.
    msgpack::object decodeOne(msgpack::zone& zone, const std::uint8_t* data, std::size_t size, std::size_t& offset) {
        visitor.restart(zone, size - offset);
        parser.init();
        std::size_t end = offset;
        try {
            const msgpack::parse_return result = parser.execute(reinterpret_cast<const char*>(data), size, end);
            offset = end;
            if (result == msgpack::PARSE_CONTINUE) visitor.insufficient_bytes(end - 1, end);
        } catch (const msgpack::depth_size_overflow&) {
            throw std::length_error("a record nests deeper than " + std::to_string(kMaxNesting) + " levels");
        } catch (const msgpack::size_overflow&) {
            // The bounds are what the remaining bytes could hold at most, so a
            // size beyond them means the data ends inside the object.
            throw msgpack::insufficient_bytes("insufficient bytes");
        }
        return visitor.data();
    }
};

QVRecordReader::QVRecordReader(const std::uint8_t* data, std::size_t size)
    : data_(data), size_(data ? size : 0), decoder_(std::make_unique<Decoder>()) {}

QVRecordReader::~QVRecordReader() = default;

bool QVRecordReader::next(QVMessagePackMap& record) {
    if (offset_ >= size_) return false;
    // The previous record stays in the other zone until this one is decoded.
    std::unique_ptr<msgpack::zone>& zone = zones_[currentZone_ ^ 1];
    if (zone)
        zone->clear();
    else
        zone = std::make_unique<msgpack::zone>(kZoneChunkSize);
    const std::size_t start = offset_;
    const msgpack::object object = decoder_->decodeOne(*zone, data_, size_, offset_);
    currentZone_ ^= 1;
    // The end mark follows a file's records: a nil before the first is a stray
    // value, and taking it for the mark would drop every record of the file unseen.
    if (object.is_nil() && readRecord_) {
        debugLog("end");
        offset_ = size_;
        return false;
    }
    if (object.type != msgpack::type::MAP)
        throw QVRecordError("the value at byte " + std::to_string(start) + " is " + kindOf(object) + ", not a record");
    readRecord_ = true;
    record.clear();
    record.addEntries(object);
    return true;
}

msgpack::unpack_limit QVRecordReader::decodeLimits(std::size_t byteCount) {
    // Every element takes at least one byte and every pair two.
    return msgpack::unpack_limit(byteCount, byteCount / 2, byteCount, byteCount, byteCount, kMaxNesting);
}
