/*
 * Turns a queue of pushed events into a steady picture of touches and events for each frame. Push
 * only adds to the queue; BeginFrame ages the touches and then takes events until one would
 * overwrite a phase set in this frame. The spans handed out look straight into the stored vectors,
 * so they are good only until the next BeginFrame.
 */
#include "platform/engine/input/input.h"

#include "platform/engine/clock.h"
#include "platform/engine/input/screen.h"
#include "platform/library/run_state.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace varelon::Input {
namespace {

constexpr double kDoubleTapSeconds = 0.35;
constexpr float kDoubleTapInches = 0.25f;

class InputState {
public:
    void BeginFrame() {
        events.clear();
        // A lifted touch stays listed for the frame in which it ended and goes here, before the
        // queue is read, so that its id can begin a new touch.
        std::erase_if(touches, [](const Touch& touch) { return touch.IsLifted(); });
        for (Touch& touch : touches) {
            touch.phase = TouchPhase::Stationary;
            touch.delta = {};
            touch.deltaTime = Clock::UnscaledDelta();
        }

        while (!queued.empty()) {
            const auto* pointer = std::get_if<PointerEvent>(&queued.front());
            // Everything behind the waiting event waits too, keys and text included, which keeps
            // the order. Down, Move and Up pushed together are taken in three successive frames.
            if (pointer && MustWait(*pointer)) break;
            // A refused pointer event leaves the queue without being listed.
            if (!pointer || Apply(*pointer)) events.push_back(std::move(queued.front()));
            queued.pop_front();
        }
    }

    std::deque<InputEvent> queued;
    std::vector<InputEvent> events;
    std::vector<Touch> touches;
    bool multiTouch = true;
    bool wantsText = false;

private:
    Touch* Find(int id) {
        const auto found = std::ranges::find(touches, id, &Touch::id);
        return found == touches.end() ? nullptr : &*found;
    }

    /// Whether the event would hide a phase that the game has not seen yet.
    bool MustWait(const PointerEvent& event) {
        const Touch* touch = Find(event.id);
        // With multi-touch off, a new finger waits while the lifted one is still listed, since
        // Begin would refuse it.
        if (!touch) return !multiTouch && !touches.empty() && touches.front().IsLifted();
        // Further moves can merge into one, but a lift must wait for the next frame.
        if (touch->phase == TouchPhase::Moved) return event.kind != PointerEvent::Kind::Move;
        return touch->phase != TouchPhase::Stationary;
    }

    /// False for an event that belongs to no touch, such as a mouse that moves with no button down.
    bool Apply(const PointerEvent& event) {
        Touch* touch = Find(event.id);
        if (event.kind == PointerEvent::Kind::Down) return !touch && Begin(event);
        if (!touch) return false;

        // Adds up, as several moves may be taken in one frame.
        touch->delta += event.position - touch->position;
        touch->position = event.position;
        touch->phase = event.kind == PointerEvent::Kind::Move ? TouchPhase::Moved
                       : event.kind == PointerEvent::Kind::Up ? TouchPhase::Ended
                                                              : TouchPhase::Cancelled;
        return true;
    }

    bool Begin(const PointerEvent& event) {
        if (!multiTouch && !touches.empty()) return false;

        // At 96 dots per inch the reach is 24 pixels.
        const float reach = kDoubleTapInches * Screen::Metrics().dotsPerInch;
        const bool repeatsTap = Clock::RealTime() - lastTapTime <= kDoubleTapSeconds &&
                                glm::distance(event.position, lastTapPosition) <= reach;
        // Each tap is measured against the one before it, so a quick third tap counts 3.
        tapCount = repeatsTap ? tapCount + 1 : 1;
        lastTapTime = Clock::RealTime();
        lastTapPosition = event.position;

        touches.push_back({.id = event.id, .position = event.position, .tapCount = tapCount});
        return true;
    }

    double lastTapTime = 0;
    Vec2 lastTapPosition{};
    int tapCount = 0;
};

InputState& State() {
    return RunState<InputState>();
}

} // namespace

std::span<const Touch> Touches() {
    return State().touches;
}

std::span<const InputEvent> Events() {
    return State().events;
}

void SetMultiTouch(bool enabled) {
    State().multiTouch = enabled;
}

void SetWantsText(bool wants) {
    State().wantsText = wants;
}

bool WantsText() {
    return State().wantsText;
}

void Push(InputEvent event) {
    State().queued.push_back(std::move(event));
}

void BeginFrame() {
    State().BeginFrame();
}

} // namespace varelon::Input
