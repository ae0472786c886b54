#pragma once

#include "platform/engine/async/task.h"
#include "platform/engine/component.h"
#include "platform/library/date_time.h"

#include <string>

namespace varelon {

class IUtilityAPIHandler;
class Localizer;

/// Asks the game's backend, every few seconds, until it answers once. While it does not, one dialog says so,
/// and its button can be pressed only after an answer. After the first answer of a run it asks no more; it
/// starts again on return from the background only while none has come.
class InternetTester final : public Component {
public:
    static constexpr double kTimeoutSeconds = 4;

    InternetTester(const Localizer& localizer, IUtilityAPIHandler& backend);

    float testFrequency = 3;

    /// True once the backend answered, and false again after a probe failed.
    static bool& HasConnection();

private:
    void Start() override;
    void OnPause(bool paused) override;

    Sequence ProbeLoop();
    /// Why the probe failed; a probe still under way is let go.
    std::string Unanswered(const Task<DateTime>& probe);
    void ShowDialog();

    const Localizer& localizer;
    IUtilityAPIHandler& backend;
    bool running = false;
    bool connectionError = false;
};

} // namespace varelon
