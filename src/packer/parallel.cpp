/*
 * Shares out indices to threads through one atomic counter, so a thread that finishes early simply
 * takes the next.
 */
#include "packer/parallel.h"

#include "packer/pack_error.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace varelon {

void InParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    // Each index has its own slot, so threads need no lock and the messages stay in index order.
    std::vector<std::string> failures(count);
    std::atomic<std::size_t> next = 0;
    const auto takeWork = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (const std::exception& failure) {
                failures[index] = failure.what();
            }
        }
    };

    std::vector<std::jthread> helpers;
    // Counting starts at 1 because the calling thread works too.
    for (std::size_t i = 1; i < std::min<std::size_t>(count, std::thread::hardware_concurrency()); ++i) {
        helpers.emplace_back(takeWork);
    }
    takeWork();
    // Destroying the helpers joins them, which must happen before the failures are read.
    helpers.clear();

    std::erase(failures, "");
    if (!failures.empty()) throw PackError("{}", fmt::join(failures, "\n"));
}

} // namespace varelon
