/*
 * Counts down on a node of its own, fires a callback once and then destroys that node. Ordinary
 * timers live in the active scene and persistent ones in the run-long scene. One shared timer
 * without a callback serves AttachToUpdate and AttachToLateUpdate: it never counts down, and just
 * raises its events each frame for whoever attached.
 */
#include "core/time/timer.h"

#include "core/time/pause_manager.h"
#include "platform/engine/clock.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/run_state.h"
#include "platform/library/scope_exit.h"

namespace varelon {
namespace {

struct SharedUpdater {
    Handle<Timer> timer;
};

Timer& Updater() {
    Handle<Timer>& timer = RunState<SharedUpdater>().timer;
    // Made when first needed, in the run-long scene so that it outlasts changes of the active one.
    if (!timer) timer = SceneManager::Current().RunLong().Root().AddChild("Updater").Add<Timer>();
    return *timer;
}

Timer& StartIn(Scene& scene, float seconds, Callback<> callback) {
    // Each timer needs its own child node, because Destroy takes the whole node with it.
    auto& timer = scene.Root().AddChild("Timer").Add<Timer>();
    timer.StartTimer(seconds, std::move(callback));
    return timer;
}

} // namespace

Timer& Timer::CreateTimer(float seconds, Callback<> callback) {
    return StartIn(SceneManager::Current().Active(), seconds, std::move(callback));
}

Timer& Timer::CreatePersistentTimer(float seconds, Callback<> callback) {
    return StartIn(SceneManager::Current().RunLong(), seconds, std::move(callback));
}

Timer& Timer::CreateModalTimer(float seconds, Callback<> callback) {
    return CreateTimer(seconds, std::move(callback));
}

Timer& Timer::AttachToUpdate(Callback<> action) {
    Updater().onUpdate.Add(std::move(action));
    return Updater();
}

Timer& Timer::AttachToLateUpdate(Callback<> action) {
    Updater().onLateUpdate.Add(std::move(action));
    return Updater();
}

void Timer::UnAttach(const Owner& owner) {
    // Reads the handle directly instead of calling Updater, so detaching does not create an
    // updater just to remove nothing from it.
    if (Timer* updater = RunState<SharedUpdater>().timer.Get()) {
        updater->onUpdate.Remove(owner);
        updater->onLateUpdate.Remove(owner);
    }
}

void Timer::StartTimer(float seconds, Callback<> action) {
    timeLeft = seconds;
    // Drops the callback of an earlier start. If the new action was never set, the timer stays
    // idle and its node remains.
    callback.reset();
    // A callback whose owner is already gone still counts, or the node would never go.
    if (action.WasSet()) callback = std::move(action);
}

void Timer::StopTimer() {
    callback.reset();
    Destroy();
}

void Timer::FlushTimer() {
    // Taken out, and stopped whatever happens: a callback that throws or flushes again must not fire twice.
    const auto due = std::exchange(callback, std::nullopt);
    const ScopeExit stop([this] { StopTimer(); });
    if (due) (*due)();
}

void Timer::Destroy() {
    GetNode().Destroy();
}

void Timer::AddSpecialPauseCondition(Callback<bool()> condition) {
    specialPauseConditions.push_back(std::move(condition));
}

void Timer::Update() {
    // Holds back the update listeners as well as the countdown.
    if (StandsStill()) return;

    onUpdate.Raise();
    // Tested after the event, since a listener may just have stopped this timer.
    if (!callback) return;

    // Tested before subtracting, so the callback fires one update after the time runs out. With
    // 0.5 seconds and frames of 0.25, the first two updates bring it to 0 and the third fires; a
    // timer of 0 seconds fires on its first.
    if (timeLeft <= 0) {
        FlushTimer();
    } else {
        timeLeft -= Clock::Delta();
    }
}

void Timer::LateUpdate() {
    onLateUpdate.Raise();
}

void Timer::OnDisable() {
    // Listeners do not come back when the timer is enabled again; they have to be attached anew.
    onUpdate.Clear();
    onLateUpdate.Clear();
}

bool Timer::StandsStill() const {
    if (pauseOnTime && PauseManager::IsPaused(EntityMask::Time)) return true;

    bool paused = false;
    for (const auto& condition : specialPauseConditions) {
        paused = condition();
    }
    return paused;
}

} // namespace varelon
