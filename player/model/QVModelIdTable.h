#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QVModel;

// The controller's models by id: an open-addressing table. A load looks a
// model up by id several times for every model it reads (replacing,
// re-keying, registering, linking children), and every new model first asks
// for an id that is absent. The probes read only a compact list of slot tags,
// 8 bytes a slot, which stays in the processor's cache where slots holding
// their models would not; the model is read only when its id is found.
// Registering takes no allocation of its own. Emptied, it keeps its room for
// the next load.
class QVModelIdTable {
public:
    using Model = std::shared_ptr<QVModel>;

    QVModelIdTable() = default;
    QVModelIdTable(const QVModelIdTable&) = delete;
    QVModelIdTable& operator=(const QVModelIdTable&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return tags_.size(); }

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
        for (std::size_t at = 0; at < tags_.size(); ++at)
            if (tags_[at] != kFree) visit(idOf(tags_[at]), models_[at]);
    }

private:
    // A used slot's tag is its id shifted up with the lowest bit set, so that
    // a free slot (0) differs from every id, 0 included.
    static constexpr std::uint64_t kFree = 0;
    static std::uint64_t tagOf(std::uint32_t id) { return (std::uint64_t(id) << 1) | 1u; }
    static std::uint32_t idOf(std::uint64_t tag) { return std::uint32_t(tag >> 1); }

    std::size_t slotOf(std::uint32_t id) const;
    // The slot holding the id, or the free slot that ends its run.
    std::size_t probe(std::uint32_t id) const;
    void grow();

    std::vector<std::uint64_t> tags_;
    std::vector<Model> models_;
    std::size_t size_ = 0;
    // The slot count is 2^bits.
    unsigned bits_ = 0;
};
