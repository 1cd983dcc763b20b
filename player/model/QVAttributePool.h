#pragma once

#include <cstddef>

// The memory attributes live in. Loading a large game makes hundreds of
// thousands of small attributes and the next clean frees them all at once;
// the system allocator sorts such a mass of freed blocks back into its bins
// one by one, which cost more than building the attributes. Here each size
// class keeps a list of free blocks, so a block is taken and given back in a
// few steps. Once no attribute is left the chunks are handed out again from
// the first, in order; a clean gives them back to the system. Sanitized builds
// use the system allocator, so that its checks see every attribute.
namespace QVAttributePool {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;
// Gives the pool's memory back to the system when no attribute is left in it.
void releaseMemory() noexcept;
// The chunks of memory the pool holds.
std::size_t chunkCount();

}  // namespace QVAttributePool
