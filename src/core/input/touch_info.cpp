/*
 * Looks up a touch by its place in the list for every query, so one object follows whatever touch
 * stands there. Both swipe directions share one routine and differ only in the share of the
 * movement they ask for.
 */
#include "core/input/touch_info.h"

#include <utility>

namespace varelon {
namespace {

constexpr float kShortestMovement = 1e-5f;

/// The first direction in which the movement's share is enough.
SwipeDirection DirectionOf(Vec2 delta, bool (*isEnough)(float share)) {
    // Normalizing a movement of no length would divide by zero.
    if (glm::length(delta) <= kShortestMovement) return SwipeDirection::None;

    const Vec2 unit = glm::normalize(delta);
    if (isEnough(unit.x)) return SwipeDirection::Right;
    if (isEnough(-unit.x)) return SwipeDirection::Left;
    // With either threshold, once x has failed both ways y is above 0.7 in size, so what is not up
    // must be down.
    return isEnough(unit.y) ? SwipeDirection::Up : SwipeDirection::Down;
}

} // namespace

Touch TouchInfo::GetTouch() const {
    const auto touches = Input::Touches();
    // A sixth touch is not read, even when the list holds one.
    const bool exists = id >= 0 && id < kMostTouches && std::cmp_less(id, touches.size());
    return exists ? touches[id] : Touch{.phase = TouchPhase::Stationary};
}

TouchPhase TouchInfo::Phase() const {
    return GetTouch().phase;
}

Vec2 TouchInfo::Position() const {
    return GetTouch().position;
}

Vec2 TouchInfo::Delta() const {
    return GetTouch().delta;
}

float TouchInfo::Magnitude() const {
    return glm::length(Delta());
}

float TouchInfo::Speed() const {
    const float seconds = GetTouch().deltaTime;
    return seconds > 0 ? Magnitude() / seconds : 0;
}

bool TouchInfo::Tap() const {
    return Phase() == TouchPhase::Began && GetTouch().tapCount == 1;
}

bool TouchInfo::DoubleTap() const {
    return Phase() == TouchPhase::Began && GetTouch().tapCount > 1;
}

bool TouchInfo::Up() const {
    return Phase() == TouchPhase::Ended;
}

Vec2 TouchInfo::Drag() const {
    return Phase() == TouchPhase::Moved ? Delta() : Vec2{};
}

SwipeDirection TouchInfo::Direction() const {
    // A movement of (3, 4) has the shares 0.6 and 0.8, so it is Up here but Right in
    // SimpleDirection.
    return DirectionOf(Delta(), [](float share) { return share > 0.7f; });
}

SwipeDirection TouchInfo::SimpleDirection() const {
    return DirectionOf(Delta(), [](float share) { return share >= 0.5f; });
}

} // namespace varelon
