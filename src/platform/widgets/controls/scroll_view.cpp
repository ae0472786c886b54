/*
 * Moves the content's anchored position by drag, coasting, spring and wheel, within the range that
 * Travel() works out from the current layout. During a drag `grip` is set and OnDrag() places the
 * content; otherwise LateUpdate() lets Coast() use up `velocity` and then FollowWheel() use up
 * `wheelDistance`. Setting a velocity drops the wheel's remainder, and a turn of the wheel drops
 * the velocity, so the two do not pile up. LateUpdate() ends by announcing whatever has moved.
 */
#include "platform/widgets/controls/scroll_view.h"

#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/widgets/layout/layout_controller.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

// Speeds and distances are in canvas units; rates are per second.
constexpr float kFrictionRate = 2;
constexpr float kSpringRate = 16;
constexpr float kSpeedFollowRate = 25;
constexpr float kWheelRate = 18;
constexpr float kWheelNotch = 160;
constexpr float kRestingSpeed = 10;
constexpr float kRestingDistance = 0.5f;
/// Above this, a touch is meant to stop the list and not to press what happens to pass under it.
constexpr float kCatchSpeed = 300;
/// How much of the pointer's movement the content follows just past an end.
constexpr float kGive = 0.55f;

/// How far the content gives way to a pull past an end: ever less, and never by the whole viewport.
Vec2 StretchFor(Vec2 pull, Vec2 viewSize) {
    // With a viewport of 1000, a pull of 100 gives 55 / 1.055, about 52; a huge pull nears 1000.
    return pull * kGive / (1.0f + glm::abs(pull) * kGive / glm::max(viewSize, 1.0f));
}

/// The inverse of StretchFor.
Vec2 PullFor(Vec2 stretch, Vec2 viewSize) {
    // The floor of 0.01 keeps the divisor above zero when the content is a whole viewport or more
    // past its end.
    return stretch / kGive / glm::max(1.0f - glm::abs(stretch) / glm::max(viewSize, 1.0f), 0.01f);
}

/// A critically damped spring, solved exactly so that a long frame cannot upset it.
void SpringBack(float& stretch, float& speed, float seconds) {
    const float drift = (speed + kSpringRate * stretch) * seconds;
    const float decay = std::exp(-kSpringRate * seconds);
    stretch = (stretch + drift) * decay;
    speed = (speed - kSpringRate * drift) * decay;
    // Both must be small, since a fast pass through zero is not rest. The exact zero sends Coast()
    // back to its friction branch.
    if (std::abs(stretch) < kRestingDistance && std::abs(speed) < kRestingSpeed) stretch = speed = 0;
}

// The share of a gap to close in this time, the same in total however the time is cut into frames.
// At a rate of 25, 0.02 seconds close 1 - e^-0.5, about 39%.
float Closeness(float rate, float seconds) {
    return 1 - std::exp(-rate * seconds);
}

} // namespace

ScrollView::ScrollView(Handle<UiRect> content, ScrollDirection direction)
    : content(std::move(content)), direction(direction) {}

UiRect* ScrollView::Viewport() const {
    return content ? content->GetNode().Parent()->Get<UiRect>() : nullptr;
}

bool ScrollView::Scrolls(Axis axis) const {
    return direction != (axis == kHorizontal ? ScrollDirection::Vertical : ScrollDirection::Horizontal);
}

// ---- Position

Rect ScrollView::Travel() const {
    const Node& moved = content->GetNode();
    const Vec2 scale = moved.Scale();
    const Rect view = Viewport()->Bounds();
    // The minimum lines up the upper edges of content and viewport, the maximum the lower ones. At
    // scale 1 and anchor 0, a view from 0 to 100 and content from 0 to 300 give -200 to 0.
    Rect travel{view.max - moved.Anchor() - content->Bounds().max * scale,
                view.min - moved.Anchor() - content->Bounds().min * scale};

    for (const Axis axis : kBothAxes) {
        // Content that fits has these the wrong way round, and std::clamp needs them in order, so
        // both become one resting place. Content from -20 to 20 in a view from 0 to 100 gives 80
        // and 20; with a pivot of 0.5 it rests at 50.
        if (travel.min[axis] <= travel.max[axis]) continue;
        travel.min[axis] = travel.max[axis] =
            Lerp(travel.max[axis], travel.min[axis], content->Pivot()[axis]);
    }
    return travel;
}

Vec2 ScrollView::WithinEnds(Vec2 position) const {
    if (ends == ScrollEnds::Unrestricted) return position;

    const Rect travel = Travel();
    for (const Axis axis : kBothAxes) {
        if (Scrolls(axis)) position[axis] = std::clamp(position[axis], travel.min[axis], travel.max[axis]);
    }
    return position;
}

Vec2 ScrollView::OnScrolledAxes(Vec2 movement) const {
    return {Scrolls(kHorizontal) ? movement.x : 0, Scrolls(kVertical) ? movement.y : 0};
}

Vec2 ScrollView::NormalizedPosition() const {
    if (!Viewport()) return {};

    const Rect travel = Travel();
    Vec2 normalized = content->Pivot();
    for (const Axis axis : kBothAxes) {
        const float length = travel.Size()[axis];
        // An axis without room to move keeps the pivot as its answer, which avoids dividing by
        // almost nothing.
        if (length > kRestingDistance)
            normalized[axis] = (travel.max - content->AnchoredPosition())[axis] / length;
    }
    return normalized;
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
    if (!Viewport()) return;
    LayOutNow();
    StopMovement();

    const Rect travel = Travel();
    Vec2 anchored = content->AnchoredPosition();
    anchored[axis] = Lerp(travel.max[axis], travel.min[axis], position);
    content->SetAnchoredPosition(anchored);
}

void ScrollView::CenterOn(const UiRect& target) {
    const UiRect* viewport = Viewport();
    if (!viewport) return;
    LayOutNow();
    StopMovement();

    const Vec2 offCenter =
        viewport->WorldToLocal(target.WorldBounds().Center()) - viewport->Bounds().Center();
    content->SetAnchoredPosition(WithinEnds(content->AnchoredPosition() - OnScrolledAxes(offCenter)));
}

void ScrollView::SetVelocity(Vec2 newVelocity) {
    velocity = OnScrolledAxes(newVelocity);
    wheelDistance = {};
}

void ScrollView::StopMovement() {
    SetVelocity({});
}

// ---- The pointer

bool ScrollView::Catch() {
    // Springing back from an end is no flight: the player can see where things will come to rest.
    const bool wasInFlight = glm::length(velocity) > kCatchSpeed && Viewport() &&
                             WithinEnds(content->AnchoredPosition()) == content->AnchoredPosition();
    StopMovement();
    return wasInFlight;
}

bool ScrollView::WantsDrag(Vec2 dragDirection) const {
    return Scrolls(std::abs(dragDirection.x) > std::abs(dragDirection.y) ? kHorizontal : kVertical);
}

void ScrollView::OnBeginDrag(const Pointer& pointer) {
    const UiRect* viewport = Viewport();
    if (!viewport) return;

    const Vec2 resting = WithinEnds(content->AnchoredPosition());
    // Undoing the stretch here lets OnDrag() stretch it again to the same place, so content caught
    // while springing back does not jump.
    const Vec2 pull = PullFor(content->AnchoredPosition() - resting, viewport->Size());
    grip = resting + pull - OnScrolledAxes(viewport->WorldToLocal(pointer.worldPosition));
}

void ScrollView::OnDrag(const Pointer& pointer) {
    const UiRect* viewport = Viewport();
    if (!viewport || !grip) return;

    const Vec2 pulledTo = *grip + OnScrolledAxes(viewport->WorldToLocal(pointer.worldPosition));
    Vec2 position = WithinEnds(pulledTo);
    if (ends == ScrollEnds::Elastic) position += StretchFor(pulledTo - position, viewport->Size());

    const float seconds = Clock::UnscaledDelta();
    // The speed is measured before the content is moved below, and smoothed so that one uneven
    // frame does not decide the throw. A frame of no length would divide by zero.
    if (seconds > 0) {
        const Vec2 speed = OnScrolledAxes(position - content->AnchoredPosition()) / seconds;
        SetVelocity(Lerp(velocity, speed, Closeness(kSpeedFollowRate, seconds)));
    }
    content->SetAnchoredPosition(position);
}

void ScrollView::OnEndDrag(const Pointer& /*pointer*/) {
    grip.reset();
    // Only the coasting goes; overstretched elastic content still springs back, as Coast() works
    // from its position.
    if (!inertia) StopMovement();
}

bool ScrollView::OnWheel(Vec2 amount) {
    // Most wheels turn only one way. That moves a sideways view too, unless a view around it wants it.
    const Node* parent = GetNode().Parent();
    const bool isNested = parent && parent->GetInParents<ScrollView>();
    if (direction == ScrollDirection::Horizontal && amount.x == 0 && !isNested) amount.x = -amount.y;

    const Vec2 distance = OnScrolledAxes(-amount * kWheelNotch);
    if (distance == Vec2(0) || !Viewport()) return false;

    // Not StopMovement(), which would also drop the distance left from earlier notches.
    velocity = {};
    wheelDistance += distance;
    return true;
}

// ---- Moving by itself

void ScrollView::LateUpdate() {
    if (!Viewport()) return;

    if (!IsDragging()) {
        Coast(Clock::UnscaledDelta());
        FollowWheel(Clock::UnscaledDelta());
    }
    AnnounceMovement();
}

void ScrollView::OnDisable() {
    grip.reset();
    StopMovement();
}

void ScrollView::Coast(float seconds) {
    Vec2 position = content->AnchoredPosition();
    const Vec2 resting = WithinEnds(position);

    for (const Axis axis : kBothAxes) {
        float stretch = position[axis] - resting[axis];
        if (stretch == 0) {
            // Speed falls to e^-2, about 14%, in a second. With elastic ends this step may carry
            // the content past an end, and its speed then feeds the spring in the next frame.
            velocity[axis] *= std::exp(-kFrictionRate * seconds);
            if (std::abs(velocity[axis]) < kRestingSpeed) velocity[axis] = 0;
            position[axis] += velocity[axis] * seconds;
        } else if (ends == ScrollEnds::Elastic) {
            SpringBack(stretch, velocity[axis], seconds);
            position[axis] = resting[axis] + stretch;
        }
    }

    if (ends == ScrollEnds::Clamped && WithinEnds(position) != position) {
        position = WithinEnds(position);
        velocity = {};
    }
    content->SetAnchoredPosition(position);
}

void ScrollView::FollowWheel(float seconds) {
    if (wheelDistance == Vec2(0)) return;

    // The wheel never stretches past an end.
    const Vec2 position = content->AnchoredPosition();
    const Vec2 goal = WithinEnds(position + wheelDistance);
    const bool hasArrived = glm::distance(position, goal) < kRestingDistance;
    const Vec2 next = hasArrived ? goal : Lerp(position, goal, Closeness(kWheelRate, seconds));

    // The rest is counted from the limited goal, so distance past an end is lost. At -150 with
    // -160 to go and an end at -200, just -50 was left to travel.
    wheelDistance = goal - next;
    content->SetAnchoredPosition(next);
}

void ScrollView::AnnounceMovement() {
    // Resized content changes the normalised position even where it stays put, hence the second
    // test.
    if (content->AnchoredPosition() == announcedPosition && Travel() == announcedTravel) return;

    // Noted before raising, so that a move made by a listener is announced in the next frame.
    announcedPosition = content->AnchoredPosition();
    announcedTravel = Travel();
    scrolled.Raise(NormalizedPosition());
}

} // namespace varelon
