#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class QVBaseAttribute;
class QVComponent;

// The input ports of one compound and the component each belongs to. Every
// signal looks its targets up here, so this is an open-addressing table of
// pointers, probed linearly from a multiplicative hash; it is at most half
// full. Removal is rare (a component leaving) and rebuilds the table.
class QVInputPortTable {
public:
    // The first component to register a port keeps it.
    void insert(const QVBaseAttribute* port, QVComponent* component);
    // Drops every port of the component.
    void eraseComponent(const QVComponent* component);

    QVComponent* find(const QVBaseAttribute* port) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t index = slotOf(port);; index = (index + 1) & mask()) {
            const Slot& slot = slots_[index];
            if (slot.port == port) return slot.component;
            if (!slot.port) return nullptr;
        }
    }
    bool contains(const QVBaseAttribute* port) const { return find(port) != nullptr; }
    void clear() {
        slots_.clear();
        size_ = 0;
        shift_ = 64;
    }
    std::size_t size() const { return size_; }

private:
    struct Slot {
        const QVBaseAttribute* port = nullptr;
        QVComponent* component = nullptr;
    };

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t slotOf(const QVBaseAttribute* port) const {
        // Fibonacci hashing: the top bits of the product spread aligned addresses evenly.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(port));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void rehash(std::size_t capacity);
    void place(const QVBaseAttribute* port, QVComponent* component);

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    unsigned shift_ = 64;
};
