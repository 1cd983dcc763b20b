#include "model/QVModelIdTable.h"

#include <algorithm>
#include <utility>

namespace {

constexpr unsigned kFirstBits = 6;

}  // namespace

// Fibonacci hashing: ids that follow each other, as a game's mostly do, land
// evenly spread, and ids that share their low bits do not pile up.
std::size_t QVModelIdTable::slotOf(std::uint32_t id) const {
    return std::size_t((std::uint64_t(id) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
}

const QVModelIdTable::Model* QVModelIdTable::find(std::uint32_t id) const {
    if (size_ == 0) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = slotOf(id);; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (!slot.used) return nullptr;
        if (slot.id == id) return &slot.model;
    }
}

bool QVModelIdTable::tryEmplace(std::uint32_t id, const Model& model) {
    // At most half full, so that a look-up ends after a slot or two.
    if ((size_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = slotOf(id);
    for (; slots_[at].used; at = (at + 1) & mask)
        if (slots_[at].id == id) return false;
    slots_[at].id = id;
    slots_[at].used = true;
    slots_[at].model = model;
    ++size_;
    return true;
}

bool QVModelIdTable::erase(std::uint32_t id) {
    if (size_ == 0) return false;
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = slotOf(id);
    while (slots_[at].used && slots_[at].id != id) at = (at + 1) & mask;
    if (!slots_[at].used) return false;
    // Taken out before it is released: a model destroyed here finds itself gone.
    Model leaving = std::move(slots_[at].model);
    // Later slots of the run move back into the hole when their home slot does
    // not lie after it, so no look-up stops at an empty slot early.
    std::size_t hole = at;
    for (std::size_t next = (hole + 1) & mask; slots_[next].used; next = (next + 1) & mask) {
        const std::size_t home = slotOf(slots_[next].id);
        const bool homeInsideGap = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (homeInsideGap) continue;
        slots_[hole].id = slots_[next].id;
        slots_[hole].model = std::move(slots_[next].model);
        hole = next;
    }
    slots_[hole].used = false;
    slots_[hole].model.reset();
    --size_;
    return true;
}

// Released in id order, which is mostly the order the models were made in:
// their memory is then walked in address order, not in the order the hash
// scattered them, which in a large game cost a cache miss per model.
void QVModelIdTable::clear() {
    std::vector<Slot*> used;
    used.reserve(size_);
    for (Slot& slot : slots_)
        if (slot.used) used.push_back(&slot);
    std::sort(used.begin(), used.end(), [](const Slot* a, const Slot* b) { return a->id < b->id; });
    for (Slot* slot : used) {
        slot->used = false;
        slot->model.reset();
    }
    size_ = 0;
}

void QVModelIdTable::swap(QVModelIdTable& other) noexcept {
    slots_.swap(other.slots_);
    std::swap(size_, other.size_);
    std::swap(bits_, other.bits_);
}

void QVModelIdTable::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    bits_ = old.empty() ? kFirstBits : bits_ + 1;
    slots_.resize(std::size_t{1} << bits_);
    const std::size_t mask = slots_.size() - 1;
    for (Slot& slot : old) {
        if (!slot.used) continue;
        std::size_t at = slotOf(slot.id);
        while (slots_[at].used) at = (at + 1) & mask;
        slots_[at].id = slot.id;
        slots_[at].used = true;
        slots_[at].model = std::move(slot.model);
    }
}
