#pragma once

#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/component.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// A state machine whose states play clips, driven by named triggers and parameters.
///
///     animator.AddState("Hidden", AnimationClip().Hide(dialog));
///     animator.AddState("Open", AnimationClip().Show(dialog).Scale(dialog, {{0, 0}, {0.3f, 1}}));
///     animator.AddState("Close", AnimationClip().Scale(dialog, {{0, 1}, {0.2f, 0, Ease::InBack}}));
///     animator.AddTransition({.to = "Open", .trigger = "Present"});
///     animator.AddTransition({.to = "Close", .trigger = "Dismiss"});
///     animator.AddTransition({.from = "Close", .to = "Hidden", .atEnd = true});
///
/// Whenever it is enabled it starts over in its first state, and shows that pose at once. Triggers and
/// parameters are kept, and act in its next frame. A clip that has ended, like a disabled animator, leaves
/// its targets alone.
///
/// It never sees a parameter that is changed and changed back between two of its frames. Where a state must
/// start afresh even then, Play the resting state as well.
class Animator final : public Component {
public:
    /// An integer parameter with that value, or a bool one: `{"State", 2}`, `{"Expand", true}`.
    struct Condition {
        std::string parameter;
        int value = 0;
    };

    /// Taken when all that it names holds. Of several, the one whose trigger was set first is taken first, so
    /// the last request wins; after that, the one added first.
    struct Transition {
        /// Empty for any state. Such a transition never restarts `to`, though it still uses up its trigger.
        std::string from;
        std::string to;
        std::string trigger;
        Condition when;
        Condition unless;
        /// Waits for the end of the clip, or of a lap of it.
        bool atEnd = false;
    };

    /// Scales the passing of time; 0 holds the pose.
    float speed = 1;
    /// Goes on whatever the time scale.
    bool unscaledTime = false;

    void AddState(std::string name, AnimationClip clip = {});
    /// Throws unless its states have been added.
    void AddTransition(Transition transition);

    /// It stays set until a transition uses it up or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// A parameter that was never set is 0, or false.
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    /// Jumps into the state, from 0 (its start) to 1 (its end), at once or else when the animator is next
    /// enabled. A jump beyond the start skips the events up to and including that point. Throws for an
    /// unknown state.
    void Play(std::string_view state, float normalizedTime = 0);

    /// Empty until the animator first runs.
    std::string_view CurrentState() const;
    /// From 0 to 1 through the current clip, or the current lap of it.
    float Progress() const;

private:
    struct State {
        std::string name;
        AnimationClip clip;
    };

    struct Jump {
        const State* state = nullptr;
        float normalizedTime = 0;
    };

    void OnEnable() override;
    void Animate() override;

    const State& StateNamed(std::string_view name) const;
    bool Allows(const Transition& transition, bool atEnd) const;
    const Transition* NextTransition(bool atEnd) const;
    bool TakeTransition(bool atEnd);

    void Enter(const Jump& jump);
    void Refresh();
    void Advance(float seconds);
    bool PlayUntil(float target);

    std::deque<State> states;
    std::vector<Transition> transitions;
    /// In the order they were set.
    std::vector<std::string> triggers;
    std::map<std::string, int, std::less<>> parameters;

    const State* current = nullptr;
    float time = 0;
    std::size_t nextEvent = 0;
    /// Counts the states entered, which tells when an event has made a jump.
    unsigned visit = 0;
    std::optional<Jump> pendingJump;
    bool posing = false;
};

} // namespace varelon
