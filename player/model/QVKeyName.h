#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

// A key id remembered for the key table installed when it was looked up, so
// that a name read for every model is hashed once per table, not per read.
class QVRememberedKeyId {
public:
    // The name's id as keyIdForReading answers it (-1 when it has none),
    // looked up again only when another table was installed since.
    std::int64_t idOf(std::string_view name) const;

private:
    // The key table's version in the upper 31 bits, whether the name has an
    // id in bit 32 and the id below; 0 while nothing is remembered.
    mutable std::atomic<std::uint64_t> remembered_{0};
};

// A key name the code reads records by, declared once as a static object
// where it is read, so its id is looked up once per key table:
//     static const QVKeyName kOverridden("overridden");
//     map.getBool(kOverridden, overridden_);
class QVKeyName {
public:
    explicit constexpr QVKeyName(std::string_view name) : name_(name) {}
    QVKeyName(const QVKeyName&) = delete;
    QVKeyName& operator=(const QVKeyName&) = delete;

    std::string_view name() const { return name_; }
    std::int64_t readingId() const { return id_.idOf(name_); }

private:
    std::string_view name_;
    QVRememberedKeyId id_;
};
