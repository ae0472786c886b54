#pragma once

#include "core/math/int2.h"
#include "platform/library/geometry.h"

#include <optional>

namespace varelon {

class Camera;

/// How the developers' tools are told which cell to act on: a second press of the primary pointer within
/// 0.4 s of the first. Each press outside the window starts a new one.
class DoubleClick {
public:
    static constexpr float kWindow = 0.4f;

    /// Once a frame: the screen point of the second press, in the frame in which it comes.
    std::optional<Vec2> Step();

private:
    /// Seconds left in which a second press counts, in scaled time.
    float t = 0;
    /// Presses counted in the current window.
    int cc = 0;
};

/// The cell of the board under a screen point, seen through the camera (the main one when none): x and y
/// truncated toward zero. None left of or below the board, where truncation would fold the point onto
/// the first column or row.
std::optional<Int2> CellUnder(Vec2 screen, const Camera* camera);

} // namespace varelon
