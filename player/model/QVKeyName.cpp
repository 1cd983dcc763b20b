/*
 * Answers a name's key id from one remembered word, looking it up again only after another key
 * table is installed.
 */
#include "model/QVKeyName.h"

#include "model/QVKeyDictionary.h"

namespace {

constexpr std::uint64_t kHasId = std::uint64_t{1} << 32;

}  // namespace

std::int64_t QVRememberedKeyId::idOf(std::string_view name) const {
    const std::uint64_t version = std::uint64_t(keyTableVersion()) << 33;
    const std::uint64_t remembered = remembered_.load(std::memory_order_relaxed);
    // The version is never 0, so a stored word never equals 0, which marks that nothing is
    // remembered yet.
    if (remembered != 0 && (remembered & ~(kHasId | 0xFFFFFFFFu)) == version)
        return remembered & kHasId ? std::int64_t(remembered & 0xFFFFFFFFu) : -1;
    const std::int64_t id = keyIdForReading(name);
    remembered_.store(version | (id < 0 ? 0 : kHasId | std::uint64_t(id)), std::memory_order_relaxed);
    return id;
}
