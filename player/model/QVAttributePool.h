#pragma once

#include <cstddef>

// The memory attributes and models live in. Loading a large game makes hundreds of
// thousands of small attributes and the next clean frees them all at once;
// the system allocator sorts such a mass of freed blocks back into its bins
// one by one, which cost more than building the attributes. Here each size
// class keeps a list of free blocks, so a block is taken and given back in a
// few steps. Once nothing is left in it the chunks are handed out again from
// the first, in order; a clean gives them back to the system. Sanitized builds
// use the system allocator, so that its checks see every attribute.
namespace QVAttributePool {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;
// Gives the pool's memory back to the system when no attribute is left in it.
void releaseMemory() noexcept;
// The chunks of memory the pool holds.
std::size_t chunkCount();

// For std::allocate_shared: a game's models, each with its reference counts,
// are made and freed by the thousand beside their attributes.
template <class T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(QVAttributePool::allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { QVAttributePool::release(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace QVAttributePool
