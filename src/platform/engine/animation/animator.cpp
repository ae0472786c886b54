/*
 * Runs one clip at a time and moves between states on triggers, parameters and jumps. Each frame
 * Animate hands the passed time to Advance, which alternates between PlayUntil, to pose the clip
 * and call its events, and TakeTransition, to change state. A change of state is first noted as a
 * pending jump, which Refresh turns into Enter followed by a pose. Code called on the way may
 * itself jump or disable the animator, so `visit` and IsRunning are checked again afterwards.
 */
#include "platform/engine/animation/animator.h"

#include "platform/engine/clock.h"
#include "platform/library/log.h"
#include "platform/library/scope_exit.h"

#include <algorithm>
#include <stdexcept>

namespace varelon {
namespace {

/// Transitions that lead in a circle without taking any time go on in the next frame.
constexpr int kMaxTransitionsPerFrame = 16;

} // namespace

void Animator::AddState(std::string name, AnimationClip clip) {
    if (std::ranges::find(states, name, &State::name) != states.end()) {
        throw std::invalid_argument(fmt::format("The animator already has a state \"{}\".", name));
    }

    // A deque keeps its elements in place when it grows at the end, so `current` and a pending
    // jump stay valid.
    states.push_back({std::move(name), std::move(clip)});
    if (IsRunning() && !current) Play(states.front().name);
}

void Animator::AddTransition(Transition transition) {
    if (!transition.from.empty()) StateNamed(transition.from);
    StateNamed(transition.to);
    transitions.push_back(std::move(transition));
}

void Animator::SetTrigger(std::string_view name) {
    // Moves a repeated trigger to the back: setting A, B, A leaves B, A.
    ResetTrigger(name);
    triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(triggers, name);
}

void Animator::SetInt(std::string_view name, int value) {
    parameters.insert_or_assign(std::string(name), value);
}

int Animator::GetInt(std::string_view name) const {
    const auto found = parameters.find(name);
    return found == parameters.end() ? 0 : found->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetInt(name, value ? 1 : 0);
}

bool Animator::GetBool(std::string_view name) const {
    return GetInt(name) != 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    pendingJump = Jump{&StateNamed(state), std::clamp(normalizedTime, 0.0f, 1.0f)};
    if (IsRunning()) Refresh();
}

std::string_view Animator::CurrentState() const {
    return current ? std::string_view(current->name) : std::string_view();
}

float Animator::Progress() const {
    if (!current) return 0;
    return current->clip.length > 0 ? time / current->clip.length : 1;
}

void Animator::OnEnable() {
    if (states.empty()) return;

    if (!pendingJump) pendingJump = Jump{&states.front()};
    Refresh();
}

void Animator::Animate() {
    if (current) Advance(std::max(speed, 0.0f) * (unscaledTime ? Clock::UnscaledDelta() : Clock::Delta()));
}

const Animator::State& Animator::StateNamed(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &State::name);
    if (found == states.end())
        throw std::invalid_argument(fmt::format("The animator has no state \"{}\".", name));
    return *found;
}

bool Animator::Allows(const Transition& transition, bool atEnd) const {
    const auto& [from, to, trigger, when, unless, waitsForEnd] = transition;
    if (waitsForEnd && !atEnd) return false;
    if (!from.empty() && from != current->name) return false;
    // With no trigger to use up, a transition into the current state would be found again and
    // again by the loop in TakeTransition.
    if (from.empty() && to == current->name && trigger.empty()) return false;
    if (!when.parameter.empty() && GetInt(when.parameter) != when.value) return false;
    return unless.parameter.empty() || GetInt(unless.parameter) != unless.value;
}

const Animator::Transition* Animator::NextTransition(bool atEnd) const {
    const auto firstOn = [&](std::string_view trigger) -> const Transition* {
        const auto found = std::ranges::find_if(transitions, [&](const Transition& transition) {
            return transition.trigger == trigger && Allows(transition, atEnd);
        });
        return found == transitions.end() ? nullptr : &*found;
    };

    for (const std::string& trigger : triggers) {
        if (const Transition* transition = firstOn(trigger)) return transition;
    }
    return firstOn("");
}

bool Animator::TakeTransition(bool atEnd) {
    while (const Transition* transition = NextTransition(atEnd)) {
        ResetTrigger(transition->trigger);
        // The trigger is used up without restarting the state. Each such round removes a trigger,
        // so the loop ends.
        if (transition->from.empty() && transition->to == current->name) continue;

        Play(transition->to);
        return true;
    }
    return false;
}

void Animator::Enter(const Jump& jump) {
    if (current) current->clip.Leave();

    current = jump.state;
    time = jump.normalizedTime * current->clip.length;
    ++visit;

    // Entering at 0 skips nothing, not even an event at 0. Entering a 2 second clip at 0.5 gives
    // time 1, so events at 0.5 and 1 are skipped. The count serves as an index because events are
    // sorted by time.
    const auto isSkipped = [&](const auto& event) { return jump.normalizedTime > 0 && event.time <= time; };
    nextEvent = static_cast<std::size_t>(std::ranges::count_if(current->clip.events, isSkipped));
}

void Animator::Refresh() {
    // A node that the pose activates may ask for a jump, which then waits until the pose is whole.
    if (std::exchange(posing, true)) return;
    const ScopeExit done([this] { posing = false; });

    do {
        if (const auto jump = std::exchange(pendingJump, std::nullopt)) Enter(*jump);
        current->clip.Pose(time);
    } while (pendingJump && IsRunning());
}

void Animator::Advance(float seconds) {
    for (int taken = 0; taken < kMaxTransitionsPerFrame && IsRunning();) {
        // A state that is only passed through still has its opening events.
        if (!PlayUntil(time)) return;
        if (TakeTransition(false)) {
            ++taken;
            continue;
        }

        const AnimationClip& clip = current->clip;
        const float left = clip.length - time;
        // Ends on `clip.length` itself, as a sum might round short of it and miss the last events.
        // A clip that has ended has 0 left, so later frames still get past here and can take a
        // transition.
        if (!PlayUntil(seconds < left ? time + seconds : clip.length) || seconds < left) return;
        // What the clip didn't need goes to the next state or lap: at 0.2 of a 0.3 second clip, a
        // frame of 0.25 leaves 0.15.
        seconds -= left;

        if (TakeTransition(true)) {
            ++taken;
        } else if (clip.loops && clip.length > 0) {
            // A lap doesn't go through Enter, so Leave isn't called and nodes shown until left
            // stay active.
            time = 0;
            nextEvent = 0;
            Refresh();
        } else {
            return;
        }
    }
}

/// False when a jump was made, or the animator was disabled, on the way.
bool Animator::PlayUntil(float target) {
    const unsigned thisVisit = visit;
    const auto& events = current->clip.events;
    const auto isDueBy = [&](float limit) {
        // `visit` is compared first, since after a jump `nextEvent` belongs to the state just
        // entered, not to `events`.
        return visit == thisVisit && nextEvent < events.size() && events[nextEvent].time <= limit;
    };

    while (time < target || isDueBy(target)) {
        // From 0.1 to 0.5 with an event at 0.3, the clip is posed at 0.3, the event called, and
        // the clip posed again at 0.5.
        const float stop = isDueBy(target) ? events[nextEvent].time : target;
        if (stop > time) {
            time = stop;
            Refresh();
        }

        // Even when this very pose has hidden the animator's own node.
        while (isDueBy(time)) {
            // The index moves on before the call is made, so a jump made by the event can set it
            // anew and isn't stepped past.
            Log::CatchAll("an animation event", events[nextEvent++].call);
        }
        if (visit != thisVisit || !IsRunning()) return false;
    }
    return true;
}

} // namespace varelon
