#pragma once

#include "platform/engine/engine.h"
#include "support/log_recorder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace varelon {

/// A fresh engine in virtual time, with empty data and cache folders and the build's packed content.
/// The test fails for any logged error that it does not take from `log`.
class EngineTest : public testing::Test {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    EngineTest();

    /// Quits, and starts another run on the same data and cache folders.
    void Relaunch(const std::function<void(EngineOptions&)>& adjust = nullptr);

    Scene& RunLong();

    /// A new active node in the run-long scene.
    Node& AddNode(std::string name = "Node");

    void Step(int frames = 1);
    void StepSeconds(double seconds);

    /// Steps until the condition holds, and answers false if it did not within the limit.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double limitSeconds = 10);

    LogRecorder log;
    TempFolder folder;
    std::optional<Engine> engine;
    /// For the test's own callbacks and sequences.
    Owner owner;
};

} // namespace varelon
