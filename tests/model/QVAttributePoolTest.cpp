/*
 * Tests QVAttributePool, the allocator behind attribute objects. allocate hands out
 * 16-byte-aligned blocks, release takes a block back together with its size, and releaseMemory
 * returns the pool's chunks only once no block is in use. The tests that depend on the pool's own
 * reuse and ordering are skipped in sanitized builds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "model/QVAttributePool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "support/Sanitized.h"

TEST(AttributePool, BlocksOfEverySizeAreAlignedWholeAndApart) {
    // Sizes just below, at and above 16 and 512, plus small, odd and large ones, each taken three
    // times.
    const std::size_t sizes[] = {1, 15, 16, 17, 88, 160, 511, 512, 513, 4096};
    std::vector<std::pair<void*, std::size_t>> blocks;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size : sizes) {
            void* block = QVAttributePool::allocate(size);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
            // Fills the block with the low byte of its size, so an overlap with another block
            // would show below as a wrong byte.
            std::memset(block, int(size & 0xff), size);
            blocks.emplace_back(block, size);
        }
    }
    // Each block still holds what was written into it: none overlaps another.
    std::set<void*> distinct;
    for (const auto& [block, size] : blocks) {
        distinct.insert(block);
        const auto* bytes = static_cast<const unsigned char*>(block);
        for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(bytes[i], size & 0xff) << size;
    }
    // Every block has its own address.
    EXPECT_EQ(distinct.size(), blocks.size());
    for (const auto& [block, size] : blocks) QVAttributePool::release(block, size);
}

TEST(AttributePool, AFreedAttributesMemoryServesTheNextOfItsSize) {
    if (kSanitized) GTEST_SKIP() << "sanitized builds use the system allocator";
    // Kept alive, so that the pool does not empty in between.
    QVAttributeFloat kept("Kept", nullptr);
    auto* first = new QVAttributeFloat("Speed", nullptr);
    void* const memory = first;
    delete first;
    auto* second = new QVAttributeFloat("Scale", nullptr);
    // The freed Float's block serves the next Float, so the second object gets the very same
    // address.
    EXPECT_EQ(static_cast<void*>(second), memory);
    delete second;
}

// A clean frees a game's attributes in another order than they were made; the
// next load still gets its blocks in the order of the memory.
TEST(AttributePool, OnceEmptyItHandsItsMemoryOutAgainInOrder) {
    if (kSanitized) GTEST_SKIP() << "sanitized builds use the system allocator";
    // Six sizes repeated 2000 times give 12000 blocks. Block i has size sizes[i % 6] because the
    // blocks are pushed one round at a time.
    const std::size_t sizes[] = {48, 96, 48, 200, 16, 96};
    const auto allocateAll = [&] {
        std::vector<void*> blocks;
        for (int round = 0; round < 2000; ++round)
            for (std::size_t size : sizes) blocks.push_back(QVAttributePool::allocate(size));
        return blocks;
    };
    const std::vector<void*> first = allocateAll();
    // Freed in a scattered order: every seventh block, round and round.
    for (std::size_t start = 0; start < 7; ++start)
        for (std::size_t i = start; i < first.size(); i += 7) QVAttributePool::release(first[i], sizes[i % 6]);
    const std::vector<void*> second = allocateAll();
    // Once every block is back, the pool hands them out again in exactly the first order.
    EXPECT_EQ(second, first);
    for (std::size_t i = 0; i < second.size(); ++i) QVAttributePool::release(second[i], sizes[i % 6]);
}

TEST(AttributePool, GivesItsMemoryBackOnlyWhenNothingIsLeftInIt) {
    if (kSanitized) GTEST_SKIP() << "sanitized builds use the system allocator";
    void* block = QVAttributePool::allocate(64);
    ASSERT_GT(QVAttributePool::chunkCount(), 0u);
    // A live block keeps its chunk: releaseMemory frees nothing while anything is still allocated.
    QVAttributePool::releaseMemory();
    EXPECT_GT(QVAttributePool::chunkCount(), 0u);
    QVAttributePool::release(block, 64);
    QVAttributePool::releaseMemory();
    EXPECT_EQ(QVAttributePool::chunkCount(), 0u);
    // After the chunks are gone, allocate still works by taking new memory.
    void* next = QVAttributePool::allocate(64);
    EXPECT_NE(next, nullptr);
    QVAttributePool::release(next, 64);
}
