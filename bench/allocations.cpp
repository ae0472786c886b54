#include "allocations.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counted apart by thread, each count on a cache line of its own, so that threads that allocate side by
// side do not fight over one line; a reading sums them.
struct alignas(64) Counter {
    std::atomic<std::int64_t> count = 0;
};

constexpr std::size_t kCounters = 64;
constinit std::array<Counter, kCounters> counters{};
constinit std::atomic<std::size_t> nextCounter = 0;

Counter& ThreadCounter() {
    thread_local Counter& counter = counters[nextCounter.fetch_add(1, std::memory_order_relaxed) % kCounters];
    return counter;
}

} // namespace

std::int64_t varelon::AllocationCount() {
    std::int64_t total = 0;
    for (const Counter& counter : counters)
        total += counter.count.load(std::memory_order_relaxed);
    return total;
}

// The standard library's array and non-throwing forms go through these.

void* operator new(std::size_t size) {
    ThreadCounter().count.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(std::max<std::size_t>(size, 1))) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
