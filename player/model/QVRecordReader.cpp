#include "model/QVRecordReader.h"

#include <msgpack.hpp>

#include "base/debugLog.h"

namespace {

constexpr std::size_t kZoneChunkSize = 8192;
constexpr std::size_t kMaxNesting = 64;

// Strings and byte arrays stay in the file's bytes instead of being copied:
// the caller keeps them for as long as it reads the records.
bool referenceFileBytes(msgpack::type::object_type, std::size_t, void*) { return true; }

msgpack::object decodeOne(msgpack::zone& zone, const std::uint8_t* data, std::size_t size, std::size_t& offset) {
    try {
        return msgpack::unpack(zone, reinterpret_cast<const char*>(data), size, offset, referenceFileBytes, nullptr,
                               QVRecordReader::decodeLimits(size - offset));
    } catch (const msgpack::depth_size_overflow&) {
        throw;
    } catch (const msgpack::size_overflow&) {
        // The bounds are what the remaining bytes could hold at most, so a size
        // beyond them means the data ends inside the object.
        throw msgpack::insufficient_bytes("insufficient bytes");
    }
}

}  // namespace

bool QVRecordReader::next(QVMessagePackMap& record) {
    if (offset_ >= size_) return false;
    auto zone = std::make_unique<msgpack::zone>(kZoneChunkSize);
    const msgpack::object object = decodeOne(*zone, data_, size_, offset_);
    // The previous record's zone goes only now that the next one is decoded.
    zone_ = std::move(zone);
    if (object.is_nil()) {
        debugLog("end");
        offset_ = size_;
        return false;
    }
    if (object.type != msgpack::type::MAP) throw msgpack::type_error();
    record = QVMessagePackMap();
    record.addEntries(object);
    return true;
}

msgpack::unpack_limit QVRecordReader::decodeLimits(std::size_t byteCount) {
    // Every element takes at least one byte and every pair two.
    return msgpack::unpack_limit(byteCount, byteCount / 2, byteCount, byteCount, byteCount, kMaxNesting);
}
