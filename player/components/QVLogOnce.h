#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_set>

// Whether a media problem of the model is met for the first time: a unit
// spawned again and again then leaves one log line, not one per copy.
inline bool firstMediaFailure(std::uint32_t modelId) {
    static std::mutex guard;
    static std::unordered_set<std::uint32_t> logged;
    std::lock_guard lock(guard);
    return logged.insert(modelId).second;
}
