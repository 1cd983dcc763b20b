#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// The one process-wide record of what the player has unlocked: item name to a
// one-byte state, 1 locked and 0 unlocked. Entries are never removed, so a
// reference from stateOf stays valid for the life of the process; emptying the
// table puts every entry back to locked in place instead.
class QVLockStateTable {
public:
    using State = std::uint8_t;
    using Listener = std::function<void()>;
    static constexpr State kLocked = 1;
    static constexpr State kUnlocked = 0;

    static QVLockStateTable& shared();

    // The state stored for the name, inserting it locked when missing.
    State& stateOf(const std::string& name);
    bool contains(const std::string& name) const { return states_.count(name) != 0; }
    const std::unordered_map<std::string, State>& entries() const { return states_; }

    // Every entry back to locked, which is what a missing entry reads as.
    void lockAll();

    // Listeners run, in the order they were added, after saved states were read.
    void addListener(const void* owner, Listener listener);
    void removeListeners(const void* owner);
    void notifyListeners();

private:
    struct ListenerEntry {
        std::uint64_t serial;
        const void* owner;
        Listener listener;
    };

    std::unordered_map<std::string, State> states_;
    std::vector<ListenerEntry> listeners_;
    std::uint64_t nextSerial_ = 0;
};

// The lock state of a name in the shared table (inserted locked when missing).
QVLockStateTable::State& lockStateOf(const std::string& name);
