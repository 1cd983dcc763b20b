#include "model/objects/QVLockStateTable.h"

#include <algorithm>

QVLockStateTable& QVLockStateTable::shared() {
    static QVLockStateTable table;
    return table;
}

QVLockStateTable::State& QVLockStateTable::stateOf(const std::string& name) {
    return states_.try_emplace(name, kLocked).first->second;
}

void QVLockStateTable::lockAll() {
    for (auto& entry : states_) entry.second = kLocked;
}

void QVLockStateTable::addListener(const void* owner, Listener listener) {
    listeners_.push_back({nextSerial_++, owner, std::move(listener)});
}

void QVLockStateTable::removeListeners(const void* owner) {
    std::erase_if(listeners_, [owner](const ListenerEntry& entry) { return entry.owner == owner; });
}

void QVLockStateTable::notifyListeners() {
    // Listeners may add or remove listeners while they run: walk the list as it
    // was at the start and skip any entry that has been removed since.
    std::vector<std::uint64_t> serials;
    for (const auto& entry : listeners_) serials.push_back(entry.serial);
    for (std::uint64_t serial : serials) {
        auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                  [serial](const ListenerEntry& entry) { return entry.serial == serial; });
        if (found == listeners_.end() || !found->listener) continue;
        Listener listener = found->listener;
        listener();
    }
}

QVLockStateTable::State& lockStateOf(const std::string& name) { return QVLockStateTable::shared().stateOf(name); }
