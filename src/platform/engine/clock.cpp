/*
 * Keeps the time of the run. Advance moves the frame number, the deltas and the totals together,
 * and the getters return what it stored, so these hold still until the next call. UtcNow instead
 * reads the device's clock, unless time is virtual.
 */
#include "platform/engine/clock.h"

#include "platform/library/run_state.h"

#include <algorithm>
#include <atomic>

namespace varelon::Clock {
namespace {

using namespace std::chrono_literals;

// After a stall the game carries on from where it stood, instead of jumping ahead.
constexpr double kLongestFrame = 1.0 / 3;

constexpr DateTime kVirtualStart =
    kUnixEpoch + std::chrono::sys_days(2025y / std::chrono::March / 3).time_since_epoch() + 12h;

struct ClockState {
    std::uint64_t frame = 0;
    double unscaledDelta = 0;
    double delta = 0;
    double gameTime = 0;
    float timeScale = 1;
    // UtcNow may be asked from any thread, so what it reads is atomic; the plain fields above have
    // no such protection.
    std::atomic<double> realTime = 0;
    std::atomic<Duration> utcShift{};
    std::atomic<bool> isVirtual = false;
};

ClockState& State() {
    return RunState<ClockState>();
}

} // namespace

float Delta() {
    return static_cast<float>(State().delta);
}

float UnscaledDelta() {
    return static_cast<float>(State().unscaledDelta);
}

double GameTime() {
    return State().gameTime;
}

double RealTime() {
    return State().realTime;
}

std::uint64_t Frame() {
    return State().frame;
}

float TimeScale() {
    return State().timeScale;
}

void SetTimeScale(float scale) {
    State().timeScale = std::max(scale, 0.0f);
}

DateTime UtcNow() {
    const Duration shift = State().utcShift;
    if (IsVirtual()) return kVirtualStart + FromSeconds(RealTime()) + shift;

    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpoch + std::chrono::duration_cast<Duration>(sinceUnixEpoch) + shift;
}

void ShiftUtc(Duration shift) {
    // Shifts add up: two of one hour move UtcNow by two hours.
    State().utcShift = State().utcShift.load() + shift;
}

bool IsVirtual() {
    return State().isVirtual;
}

void UseVirtualTime() {
    State().isVirtual = true;
}

void Advance(double realSeconds) {
    ClockState& state = State();
    ++state.frame;
    state.realTime = state.realTime + realSeconds;
    // After a stall of 2 s at time scale 0.5, realTime grows by 2, unscaledDelta is 1/3 and delta
    // 1/6. Virtual steps are not capped.
    state.unscaledDelta = state.isVirtual ? realSeconds : std::min(realSeconds, kLongestFrame);
    state.delta = state.unscaledDelta * state.timeScale;
    state.gameTime += state.delta;
}

} // namespace varelon::Clock
