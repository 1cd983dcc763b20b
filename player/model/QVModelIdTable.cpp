#include "model/QVModelIdTable.h"

#include <algorithm>
#include <utility>

namespace {

constexpr unsigned kFirstBits = 6;
// Ids that follow each other share a run of slots: eight tags, one cache line.
constexpr unsigned kRunBits = 3;
constexpr std::uint32_t kRunMask = (1u << kRunBits) - 1;

}  // namespace

// A game's ids mostly follow each other, and a load walks them nearly in
// order (a model and its re-keying, a parent and its children, a clean in id
// order), so ids that follow each other sit side by side in a run of slots
// and a walk finds the next one in the cache. The runs are spread by Fibonacci
// hashing, so that ids sharing their low bits do not pile up.
std::size_t QVModelIdTable::slotOf(std::uint32_t id) const {
    const std::uint64_t run = std::uint64_t(id >> kRunBits) * 0x9E3779B97F4A7C15ull;
    return std::size_t((run >> (64 - bits_ + kRunBits)) << kRunBits) | (id & kRunMask);
}

std::size_t QVModelIdTable::probe(std::uint32_t id) const {
    const std::size_t mask = tags_.size() - 1;
    const std::uint64_t tag = tagOf(id);
    std::size_t at = slotOf(id);
    while (tags_[at] != kFree && tags_[at] != tag) at = (at + 1) & mask;
    return at;
}

const QVModelIdTable::Model* QVModelIdTable::find(std::uint32_t id) const {
    if (size_ == 0) return nullptr;
    const std::size_t at = probe(id);
    return tags_[at] == kFree ? nullptr : &models_[at];
}

bool QVModelIdTable::tryEmplace(std::uint32_t id, const Model& model) {
    // At most half full, so that a look-up ends after a slot or two.
    if ((size_ + 1) * 2 > tags_.size()) grow();
    const std::size_t at = probe(id);
    if (tags_[at] != kFree) return false;
    tags_[at] = tagOf(id);
    models_[at] = model;
    ++size_;
    return true;
}

bool QVModelIdTable::erase(std::uint32_t id) {
    if (size_ == 0) return false;
    const std::size_t mask = tags_.size() - 1;
    const std::size_t at = probe(id);
    if (tags_[at] == kFree) return false;
    // Taken out before it is released: a model destroyed here finds itself gone.
    Model leaving = std::move(models_[at]);
    // Later slots of the run move back into the hole when their home slot does
    // not lie after it, so no look-up stops at an empty slot early.
    std::size_t hole = at;
    for (std::size_t next = (hole + 1) & mask; tags_[next] != kFree; next = (next + 1) & mask) {
        const std::size_t home = slotOf(idOf(tags_[next]));
        const bool homeInsideGap = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (homeInsideGap) continue;
        tags_[hole] = tags_[next];
        models_[hole] = std::move(models_[next]);
        hole = next;
    }
    tags_[hole] = kFree;
    models_[hole].reset();
    --size_;
    return true;
}

// Released in id order, which is mostly the order the models were made in:
// their memory is then walked in address order, not in the order the runs are
// spread in, which in a large game cost a cache miss per model.
void QVModelIdTable::clear() {
    std::vector<std::size_t> used;
    used.reserve(size_);
    for (std::size_t at = 0; at < tags_.size(); ++at)
        if (tags_[at] != kFree) used.push_back(at);
    std::sort(used.begin(), used.end(), [this](std::size_t a, std::size_t b) { return tags_[a] < tags_[b]; });
    for (std::size_t at : used) {
        tags_[at] = kFree;
        models_[at].reset();
    }
    size_ = 0;
}

void QVModelIdTable::swap(QVModelIdTable& other) noexcept {
    tags_.swap(other.tags_);
    models_.swap(other.models_);
    std::swap(size_, other.size_);
    std::swap(bits_, other.bits_);
}

void QVModelIdTable::grow() {
    std::vector<std::uint64_t> oldTags;
    std::vector<Model> oldModels;
    oldTags.swap(tags_);
    oldModels.swap(models_);
    bits_ = oldTags.empty() ? kFirstBits : bits_ + 1;
    tags_.assign(std::size_t{1} << bits_, kFree);
    models_.resize(tags_.size());
    const std::size_t mask = tags_.size() - 1;
    for (std::size_t old = 0; old < oldTags.size(); ++old) {
        if (oldTags[old] == kFree) continue;
        std::size_t at = slotOf(idOf(oldTags[old]));
        while (tags_[at] != kFree) at = (at + 1) & mask;
        tags_[at] = oldTags[old];
        models_[at] = std::move(oldModels[old]);
    }
}
