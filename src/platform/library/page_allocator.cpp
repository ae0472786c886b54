/*
 * Maps and unmaps private anonymous memory, with a failed mapping turned into std::bad_alloc.
 */
#include "platform/library/page_allocator.h"

#include <sys/mman.h>

namespace varelon {

void* MapPages(std::size_t bytes) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap signals failure by MAP_FAILED, which is not null.
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}

void UnmapPages(void* block, std::size_t bytes) {
    munmap(block, bytes);
}

} // namespace varelon
