#pragma once

#include "core/input/touch_info.h"

#include <optional>

/// The gestures of this frame. Touches count from 0 in the order they began; one that is not there gives
/// None, false or zero.
namespace varelon::TouchInputx {

/// As TouchInfo's Direction and SimpleDirection. `magnitude` receives the length of the movement.
SwipeDirection GetSwipe(int id, float* magnitude = nullptr);
SwipeDirection GetAxis(int id, float* magnitude = nullptr);

bool GetTap(int id);
bool GetDoubleTap(int id);
bool GetUp(int id);

/// Zero unless there is exactly one touch.
Vec2 GetDrag();

/// The direction of a moving touch, in radians.
float GetAngle(int id);

/// When exactly two touches move against each other: how far, as a share of the screen's diagonal. It is
/// positive when they spread.
std::optional<float> GetPinch();

} // namespace varelon::TouchInputx
