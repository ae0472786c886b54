/*
 * Gives SDL an allocator that takes small blocks from the heap and maps pages for those of
 * kMappedBytes or more. SDL hands back a bare pointer, so a table under a mutex holds the size of
 * each mapped block. A pointer that is not in the table is treated as the heap's.
 */
#include "platform/application/sdl_memory.h"

#include "platform/library/page_allocator.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace varelon {
namespace {

constexpr std::size_t kMappedBytes = PageAllocator<char>::kMappedBytes;

/// The mapped blocks and their sizes; any other block is the heap's.
struct MappedBlocks {
    std::mutex mutex;
    std::unordered_map<void*, std::size_t> sizes;
};

/// Never destroyed: SDL may free a block while the process ends.
MappedBlocks& Blocks() {
    static auto* blocks = new MappedBlocks;
    return *blocks;
}

/// Zero for a block of the heap.
std::size_t MappedSize(void* block) {
    MappedBlocks& blocks = Blocks();
    const std::lock_guard lock(blocks.mutex);
    const auto found = blocks.sizes.find(block);
    return found == blocks.sizes.end() ? 0 : found->second;
}

void* Allocate(std::size_t bytes) {
    if (bytes < kMappedBytes) return std::malloc(bytes);
    // SDL is C code and learns of a failure from a null pointer, so this exception must not leave
    // here.
    try {
        void* block = MapPages(bytes);
        MappedBlocks& blocks = Blocks();
        const std::lock_guard lock(blocks.mutex);
        blocks.sizes.emplace(block, bytes);
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Free(void* block) {
    if (!block) return;
    MappedBlocks& blocks = Blocks();
    std::unique_lock lock(blocks.mutex);
    const auto found = blocks.sizes.find(block);
    if (found == blocks.sizes.end()) {
        lock.unlock();
        return std::free(block);
    }
    const std::size_t bytes = found->second;
    // The entry goes before the pages do. Once unmapped, the address may be given to another
    // thread, whose new entry would clash with this one.
    blocks.sizes.erase(found);
    lock.unlock();
    UnmapPages(block, bytes);
}

void* AllocateZeroed(std::size_t count, std::size_t size) {
    // Without this the product could wrap: with 64 bits, 2^33 items of 2^31 bytes would come to 0.
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    // Mapped pages come zeroed.
    if (count * size >= kMappedBytes) return Allocate(count * size);
    return std::calloc(count, size);
}

void* Reallocate(void* block, std::size_t bytes) {
    if (!block) return Allocate(bytes);
    const std::size_t mapped = MappedSize(block);
    if (mapped == 0 && bytes < kMappedBytes) return std::realloc(block, bytes);

    // Any move into, out of or between mapped blocks is a copy. If it fails the old block stays
    // valid, as realloc promises.
    void* moved = Allocate(bytes);
    if (!moved) return nullptr;
    const std::size_t old = mapped != 0 ? mapped : malloc_usable_size(block);
    std::memcpy(moved, block, std::min(old, bytes));
    Free(block);
    return moved;
}

} // namespace

void MapSdlsLargeBlocks() {
    [[maybe_unused]] static const int mapped =
        SDL_SetMemoryFunctions(Allocate, AllocateZeroed, Reallocate, Free);
}

} // namespace varelon
