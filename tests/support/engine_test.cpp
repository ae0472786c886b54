/*
 * Runs an engine on the test's own folders and advances it by frames of one fixed length. The
 * constructor starts it through Relaunch, and StepSeconds and StepUntil both move it on through
 * Step.
 */
#include "support/engine_test.h"

#include "platform/engine/clock.h"

#include <cmath>
#include <thread>

namespace varelon {

EngineTest::EngineTest() {
    Relaunch();
}

void EngineTest::Relaunch(const std::function<void(EngineOptions&)>& adjust) {
    EngineOptions options{.folders = {folder / "data", folder / "cache", Folders::Standard().readOnly}};
    std::filesystem::create_directories(options.folders.data);
    std::filesystem::create_directories(options.folders.cache);
    if (adjust) adjust(options);
    // The engine already there is destroyed before the next is built, so the two never share the
    // folders.
    engine.emplace(std::move(options));
}

Scene& EngineTest::RunLong() {
    return engine->Scenes().RunLong();
}

Node& EngineTest::AddNode(std::string name) {
    return RunLong().Root().AddChild(std::move(name));
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        engine->Step(kFrameSeconds);
    }
}

void EngineTest::StepSeconds(double seconds) {
    // Rounds to whole frames: 0.5 seconds make 30 steps, 0.005 seconds make none.
    Step(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, double limitSeconds) {
    const double end = Clock::RealTime() + limitSeconds;
    while (!condition()) {
        // The condition is asked before the limit, so what the last frame brought still counts.
        if (Clock::RealTime() >= end) return false;
        // Worker threads need the time to pass in earnest.
        if (!Clock::IsVirtual()) std::this_thread::sleep_for(FromSeconds(kFrameSeconds));
        Step();
    }
    return true;
}

} // namespace varelon
