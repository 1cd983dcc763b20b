#include "model/QVAttributeNames.h"

#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "model/QVKeyDictionary.h"
#include "model/QVKeyName.h"

namespace {

struct KeptName {
    std::string text;
    QVRememberedKeyId key;
};

// The rows of every model class, with room to spare; names past it are kept
// too, but outside the block, so attributes copy them.
constexpr std::size_t kCapacity = 2048;

class KeptNames {
public:
    const std::string& intern(std::string_view name) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto found = byText_.find(name); found != byText_.end()) return found->second->text;
        KeptName* kept = count_ < kCapacity ? &block_[count_++] : &overflow_.emplace_back();
        kept->text = name;
        byText_.emplace(kept->text, kept);
        return kept->text;
    }

    // The block never moves, so a name's address tells whether it is kept there.
    const KeptName* entryOf(const std::string* name) const {
        const std::less<const void*> before;
        const void* address = name;
        if (before(address, &block_[0]) || !before(address, &block_[kCapacity])) return nullptr;
        const auto* bytes = reinterpret_cast<const char*>(name);
        const std::size_t index =
            std::size_t(bytes - reinterpret_cast<const char*>(&block_[0])) / sizeof(KeptName);
        const KeptName* entry = &block_[index];
        return &entry->text == name ? entry : nullptr;
    }

private:
    std::mutex mutex_;
    KeptName block_[kCapacity];
    std::deque<KeptName> overflow_;
    std::unordered_map<std::string_view, KeptName*> byText_;
    std::size_t count_ = 0;
};

// Never destroyed: attribute tables of static objects may use their names
// after the process's other statics are gone.
KeptNames& keptNames() {
    static KeptNames* const names = new KeptNames;
    return *names;
}

}  // namespace

namespace QVAttributeNames {

const std::string& intern(std::string_view name) { return keptNames().intern(name); }

bool isInterned(const std::string* name) { return keptNames().entryOf(name) != nullptr; }

bool sameText(const std::string& a, const std::string& b) {
    if (isInterned(&a) && isInterned(&b)) return false;
    return a == b;
}

std::int64_t keyIdOf(const std::string& name) {
    const KeptName* kept = keptNames().entryOf(&name);
    return kept ? kept->key.idOf(name) : keyIdForReading(name);
}

}  // namespace QVAttributeNames
