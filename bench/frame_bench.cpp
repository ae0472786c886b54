#include "allocations.h"
#include "core/messages/message_center_installer.h"
#include "core/utility_installer.h"
#include "platform/engine/engine.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

namespace varelon {
namespace {

void InstallCore(Scene& scene) {
    MessageCenterInstaller().Install(scene);
    UtilityInstaller().Install(scene);
}

/// A frame in which nothing is said, with the core services running and a listener on every id.
void IdleFrame(benchmark::State& state) {
    const TempFolder folder;
    Engine engine({.folders = {folder / "data", folder / "cache"}, .buildRunLong = InstallCore});

    Owner listener;
    for (std::size_t id = 0; id < kMessageIDCount; ++id) {
        MessageCenter::AddAnyListener(static_cast<MessageID>(id), {listener, [] {}});
    }

    // Past the first ticks, so that the queues have been used and everything has started.
    for (int frame = 0; frame < 75; ++frame) {
        engine.Step(1.0 / 60);
    }

    // Time stands still from here on, or the Ticker would send a message twice a second.
    const std::int64_t before = AllocationCount();
    for ([[maybe_unused]] auto _ : state) {
        engine.Step(0);
    }
    const std::int64_t allocations = AllocationCount() - before;

    state.counters["allocations"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
}

BENCHMARK(IdleFrame)->Name("Frame/Idle");

} // namespace
} // namespace varelon
