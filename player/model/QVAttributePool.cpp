#include "model/QVAttributePool.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_ATTRIBUTE_POOL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QV_ATTRIBUTE_POOL_SANITIZED 1
#endif
#endif

#ifndef QV_ATTRIBUTE_POOL_SANITIZED
namespace {

constexpr std::size_t kGranule = 16;
// Attributes are a few hundred bytes at most, models rarely past a thousand;
// anything larger is rare enough for the system allocator.
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kClassCount = kLargestPooled / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Attributes are made and freed on the main thread almost always, so the lock
// is nearly never contended; a mutex would cost the pool a good part of its gain.
class SpinLock {
public:
    void lock() {
        while (taken_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    void unlock() { taken_.clear(std::memory_order_release); }

private:
    std::atomic_flag taken_;
};

class Pool {
public:
    void* allocate(std::size_t sizeClass) {
        std::lock_guard<SpinLock> lock(lock_);
        ++live_;
        if (FreeBlock* block = free_[sizeClass]) {
            free_[sizeClass] = block->next;
            return block;
        }
        const std::size_t bytes = (sizeClass + 1) * kGranule;
        if (std::size_t(chunkEnd_ - chunkNext_) < bytes) nextChunk();
        void* block = chunkNext_;
        chunkNext_ += bytes;
        return block;
    }

    void release(void* block, std::size_t sizeClass) noexcept {
        std::lock_guard<SpinLock> lock(lock_);
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = free_[sizeClass];
        free_[sizeClass] = freed;
        if (--live_ == 0) restart();
    }

    void releaseMemory() noexcept {
        std::lock_guard<SpinLock> lock(lock_);
        if (live_ != 0) return;
        for (char* chunk : chunks_) ::operator delete(chunk);
        chunks_.clear();
        restart();
    }

    std::size_t chunkCount() {
        std::lock_guard<SpinLock> lock(lock_);
        return chunks_.size();
    }

private:
    // With nothing alive, the free lists are forgotten and the chunks are
    // handed out again from the first, in address order. A clean frees a
    // game's attributes in another order than they were made, so free lists
    // would give the next load its blocks scattered over all the chunks, each
    // taken with a cache miss; handed out in order they arrive as the
    // processor prefetches them.
    void restart() noexcept {
        std::fill(std::begin(free_), std::end(free_), nullptr);
        chunkInUse_ = 0;
        chunkNext_ = chunkEnd_ = nullptr;
        if (chunks_.empty()) return;
        chunkNext_ = chunks_.front();
        chunkEnd_ = chunkNext_ + kChunkBytes;
    }

    void nextChunk() {
        // The rest of the previous chunk, smaller than one block, stays unused.
        if (chunkNext_ && chunkInUse_ + 1 < chunks_.size()) {
            chunkNext_ = chunks_[++chunkInUse_];
        } else {
            chunks_.reserve(chunks_.size() + 1);
            chunkNext_ = static_cast<char*>(::operator new(kChunkBytes));
            chunks_.push_back(chunkNext_);
            chunkInUse_ = chunks_.size() - 1;
        }
        chunkEnd_ = chunkNext_ + kChunkBytes;
    }

    SpinLock lock_;
    FreeBlock* free_[kClassCount] = {};
    char* chunkNext_ = nullptr;
    char* chunkEnd_ = nullptr;
    std::vector<char*> chunks_;
    std::size_t chunkInUse_ = 0;
    std::size_t live_ = 0;
};

// Never destroyed: attributes of static objects may be freed after the
// process's other statics are gone.
Pool& pool() {
    static Pool* const shared = new Pool;
    return *shared;
}

std::size_t sizeClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

}  // namespace
#endif

namespace QVAttributePool {

#ifdef QV_ATTRIBUTE_POOL_SANITIZED

void* allocate(std::size_t size) { return ::operator new(size); }
void release(void* block, std::size_t) noexcept { ::operator delete(block); }
void releaseMemory() noexcept {}
std::size_t chunkCount() { return 0; }

#else

void* allocate(std::size_t size) {
    if (size > kLargestPooled) return ::operator new(size);
    return pool().allocate(sizeClassOf(size));
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    pool().release(block, sizeClassOf(size));
}

void releaseMemory() noexcept { pool().releaseMemory(); }

std::size_t chunkCount() { return pool().chunkCount(); }

#endif

}  // namespace QVAttributePool
