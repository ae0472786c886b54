#pragma once

#include "platform/engine/component.h"
#include "platform/library/callback.h"

#include <optional>

namespace varelon {

/// Calls back once, after so many seconds of game time, and then destroys its own node. Keep it as a Handle.
/// It fires in the frame after the one that uses up its time, so a timer of 0 fires in its first Update.
///
///     hintTimer = Timer::CreateTimer(2, {*this, &HintDisplay::Show});
class Timer final : public Component {
public:
    /// It ends with the current scene, without firing.
    static Timer& CreateTimer(float seconds, Callback<> callback);
    /// It survives scene loads.
    static Timer& CreatePersistentTimer(float seconds, Callback<> callback);
    /// It runs on while EntityMask::Time is paused, as any timer does until `pauseOnTime` is set.
    static Timer& CreateModalTimer(float seconds, Callback<> callback);

    // A call in every frame of the run, for code that is not a component. They answer the shared updater.
    static Timer& AttachToUpdate(Callback<> action);
    static Timer& AttachToLateUpdate(Callback<> action);
    /// Takes the owner's actions off both lists.
    static void UnAttach(const Owner& owner);

    /// Replaces the callback and the time left.
    void StartTimer(float seconds, Callback<> action);
    /// Cancels it.
    void StopTimer();
    /// Fires it now.
    void FlushTimer();
    /// Destroys its node, late in this frame.
    void Destroy();

    /// The seconds left.
    float GetTimer() const {
        return timeLeft;
    }

    /// It stands still while the condition holds. All conditions are asked, but the last one added decides.
    void AddSpecialPauseCondition(Callback<bool()> condition);

    /// It stands still while EntityMask::Time is paused.
    bool pauseOnTime = false;

private:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    bool StandsStill() const;

    float timeLeft = 0;
    /// Set while the timer counts, even when the callback's owner is gone: the node must still be destroyed.
    std::optional<Callback<>> callback;
    std::vector<Callback<bool()>> specialPauseConditions;
    Event<> onUpdate;
    Event<> onLateUpdate;
};

} // namespace varelon
