/*
 * Holds the start times of running measurements and moves each to the finished results when it is
 * stopped.
 */
#include "core/time/time_profiler.h"

#include "platform/library/log.h"
#include "platform/library/text/strings.h"

#include <stdexcept>

namespace varelon {

void TimeProfiler::StartProfiling(const std::string& name) {
    // A refused start leaves the first one running with its time intact.
    if (!runningProfiles.Add(name, std::chrono::steady_clock::now())) {
        throw std::logic_error("Already profiling time for " + name);
    }
}

std::int64_t TimeProfiler::StopProfiling(const std::string& name) {
    const auto* start = runningProfiles.Find(name);
    if (!start) return 0;

    // Read before Remove, because start points into the map's entry.
    const auto elapsed = std::chrono::steady_clock::now() - *start;
    runningProfiles.Remove(name);
    // Rounded down, so 1.9 ms counts as 1. A later measurement of the same name replaces this one.
    return times.Set(name, std::chrono::floor<std::chrono::milliseconds>(elapsed).count());
}

void TimeProfiler::LogProfileTimes() const {
    std::vector<std::string> running;
    for (const auto& [name, _] : runningProfiles) {
        running.push_back(name);
    }
    // Running names are only warned about; the report lists one of them only if an earlier
    // measurement of it finished.
    if (!running.empty()) Log::Warning("Profilers still running: {}", Join(running, ","));

    std::string report = "== Profiled Times ==\n";
    for (const auto& [name, milliseconds] : times) {
        report += fmt::format("{}: {}ms\n", name, milliseconds);
    }
    Log::Info("{}", report);
}

} // namespace varelon
