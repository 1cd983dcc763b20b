/*
 * Keeps the table's slots: insert grows it before it would pass half full, eraseComponent rebuilds
 * it without one component's ports, and rehash and place do the linear probing that find relies
 * on.
 */
#include "world3d/QVInputPortTable.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kFirstCapacity = 16;

}  // namespace

void QVInputPortTable::insert(const QVBaseAttribute* port, QVComponent* component) {
    if (!port || !component || contains(port)) return;
    // With 16 slots the ninth insert gives (8 + 1) * 2 = 18 > 16 and doubles to 32, so an empty
    // slot always ends a probe.
    if ((size_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? kFirstCapacity : slots_.size() * 2);
    place(port, component);
    ++size_;
}

void QVInputPortTable::eraseComponent(const QVComponent* component) {
    std::vector<Slot> kept;
    kept.reserve(size_);
    for (const Slot& slot : slots_)
        if (slot.port && slot.component != component) kept.push_back(slot);
    // Rebuilt rather than blanked, since a hole would end probes of later entries that had passed
    // over it.
    if (kept.size() == size_) return;
    size_ = kept.size();
    std::fill(slots_.begin(), slots_.end(), Slot{});
    for (const Slot& slot : kept) place(slot.port, slot.component);
}

void QVInputPortTable::rehash(std::size_t capacity) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
    shift_ = 64;
    // Shift is 64 minus log2 of the power-of-two capacity: 16 slots give 60, so the product's top
    // 4 bits pick a slot.
    for (std::size_t size = capacity; size > 1; size >>= 1) --shift_;
    for (const Slot& slot : old)
        if (slot.port) place(slot.port, slot.component);
}

void QVInputPortTable::place(const QVBaseAttribute* port, QVComponent* component) {
    std::size_t index = slotOf(port);
    while (slots_[index].port) index = (index + 1) & mask();
    slots_[index] = {port, component};
}
