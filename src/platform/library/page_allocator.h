#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace varelon {

/// Takes a block of whole pages straight from the kernel, zeroed, and gives it back whole. Throws
/// std::bad_alloc when there is no room.
void* MapPages(std::size_t bytes);
void UnmapPages(void* block, std::size_t bytes);

/// For pixel buffers, of up to many megabytes, that come and go with scenes (decoded pictures, the sheets
/// that are drawn from): a block of kMappedBytes or more is mapped for itself, so that freeing it hands its
/// memory back to the system at once. The general heap would keep such space once it has seen a few of them
/// freed, where a worker's heap can hardly give it back. Smaller blocks come from the heap as usual.
template <class T>
class PageAllocator {
public:
    using value_type = T;

    /// A quarter of a megabyte: a picture of 256 × 256.
    static constexpr std::size_t kMappedBytes = std::size_t{1} << 18;

    PageAllocator() = default;
    template <class U>
    explicit PageAllocator(const PageAllocator<U>&) {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kMappedBytes) return static_cast<T*>(MapPages(bytes));
        return std::allocator<T>().allocate(count);
    }

    void deallocate(T* block, std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kMappedBytes) return UnmapPages(block, bytes);
        std::allocator<T>().deallocate(block, count);
    }

    template <class U>
    friend bool operator==(const PageAllocator&, const PageAllocator<U>&) {
        return true;
    }
};

} // namespace varelon
