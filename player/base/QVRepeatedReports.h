#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

// How often one fault was met: its first time gets a log line, then one line
// each time the count doubles, so a fault met every frame leaves a handful of
// lines over a run instead of one a frame.
class QVRepeatCount {
public:
    // Counts one more; true when this one gets a line.
    bool due() { return std::has_single_bit(++count_); }
    std::uint64_t count() const { return count_; }

private:
    std::uint64_t count_ = 0;
};

// The same kept apart by key, so a second fault gets its first line at once
// however often the first was met. Keys can come from a game's own texts, so
// past a bound the counts start afresh rather than grow without end.
template <class Key, class Hash = std::hash<Key>>
class QVRepeatedReports {
public:
    static constexpr std::size_t kMaxKeys = 4096;

    // Counts one more of the key: its count when this one gets a line, else 0.
    std::uint64_t due(const Key& key) {
        if (counts_.size() >= kMaxKeys && !counts_.contains(key)) counts_.clear();
        QVRepeatCount& count = counts_[key];
        return count.due() ? count.count() : 0;
    }

private:
    std::unordered_map<Key, QVRepeatCount, Hash> counts_;
};
