/*
 * Offers the frame's gestures as free functions that remember nothing between calls. Those of a
 * single finger go through a TouchInfo made on the spot, while the pinch compares two entries of
 * the touch list itself.
 */
#include "core/input/touch_inputx.h"

#include "platform/engine/input/screen.h"

#include <cmath>

namespace varelon::TouchInputx {

SwipeDirection GetSwipe(int id, float* magnitude) {
    if (magnitude) *magnitude = TouchInfo(id).Magnitude();
    return TouchInfo(id).Direction();
}

SwipeDirection GetAxis(int id, float* magnitude) {
    if (magnitude) *magnitude = TouchInfo(id).Magnitude();
    return TouchInfo(id).SimpleDirection();
}

bool GetTap(int id) {
    return TouchInfo(id).Tap();
}

bool GetDoubleTap(int id) {
    return TouchInfo(id).DoubleTap();
}

bool GetUp(int id) {
    return TouchInfo(id).Up();
}

Vec2 GetDrag() {
    return Input::Touches().size() == 1 ? TouchInfo(0).Drag() : Vec2{};
}

float GetAngle(int id) {
    const Vec2 drag = TouchInfo(id).Drag();
    // Without a drag this is atan2(0, 0), which gives 0, the same as a movement to the right.
    return std::atan2(drag.y, drag.x);
}

std::optional<float> GetPinch() {
    if (Input::Touches().size() != 2) return std::nullopt;

    const Touch& a = Input::Touches()[0];
    const Touch& b = Input::Touches()[1];
    // Negative only when the movements point more than 90 degrees apart. A resting finger gives 0,
    // so it makes no pinch.
    if (glm::dot(a.delta, b.delta) >= 0) return std::nullopt;

    // Movements of 30 and 20 on a 600 by 800 screen give 50 / 1000 = 0.05.
    const float size = (glm::length(a.delta) + glm::length(b.delta)) / glm::length(Screen::Size());
    const bool spreading =
        glm::distance(a.position + a.delta, b.position + b.delta) > glm::distance(a.position, b.position);
    return spreading ? size : -size;
}

} // namespace varelon::TouchInputx
