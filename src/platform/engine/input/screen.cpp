/*
 * Keeps the metrics of the drawing surface in the run state and raises an event when they change.
 */
#include "platform/engine/input/screen.h"

#include "platform/library/run_state.h"

namespace varelon::Screen {
namespace {

struct ScreenState {
    ScreenMetrics metrics;
    Event<> changed;
};

} // namespace

const ScreenMetrics& Metrics() {
    return RunState<ScreenState>().metrics;
}

Vec2 Size() {
    return Metrics().size;
}

Event<>& Changed() {
    return RunState<ScreenState>().changed;
}

void SetMetrics(const ScreenMetrics& metrics) {
    // Setting equal metrics raises nothing; otherwise they are stored first, so listeners read the
    // new ones.
    if (metrics == Metrics()) return;
    RunState<ScreenState>().metrics = metrics;
    Changed().Raise();
}

} // namespace varelon::Screen
