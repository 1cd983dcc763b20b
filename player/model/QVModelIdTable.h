#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QVModel;

// The controller's models by id: an open-addressing table whose slots hold
// the id and the model side by side. A load looks a model up by id several
// times for every model it reads (replacing, re-keying, registering, linking
// children); here a look-up mostly reads one slot, where a node-based map
// walks from a bucket to a node elsewhere in memory, and registering takes
// no allocation of its own. Emptied, it keeps its room for the next load.
class QVModelIdTable {
public:
    using Model = std::shared_ptr<QVModel>;

    QVModelIdTable() = default;
    QVModelIdTable(const QVModelIdTable&) = delete;
    QVModelIdTable& operator=(const QVModelIdTable&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return slots_.size(); }

    // The model registered under the id, or null.
    const Model* find(std::uint32_t id) const;
    bool contains(std::uint32_t id) const { return find(id) != nullptr; }
    // Registers the model unless the id is taken; whether it was added.
    bool tryEmplace(std::uint32_t id, const Model& model);
    // Whether a model was registered under the id.
    bool erase(std::uint32_t id);
    // Drops every model, slot by slot, keeping the room.
    void clear();
    void swap(QVModelIdTable& other) noexcept;

    template <class Visit>
    void forEach(Visit visit) const {
        for (const Slot& slot : slots_)
            if (slot.used) visit(slot.id, slot.model);
    }

private:
    struct Slot {
        std::uint32_t id = 0;
        bool used = false;
        Model model;
    };

    std::size_t slotOf(std::uint32_t id) const;
    void grow();

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    // The slot count is 2^bits.
    unsigned bits_ = 0;
};
