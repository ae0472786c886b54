#pragma once

#include "platform/engine/input/input.h"

#include <boost/describe/enum.hpp>

namespace varelon {

enum class SwipeDirection { None = 0, Left = -1, Right = 1, Up = 2, Down = -2, Diagonal = 3 };
BOOST_DESCRIBE_ENUM(SwipeDirection, None, Left, Right, Up, Down, Diagonal)

/// Reads the touch at one place of this frame's list, afresh on every query. Where there is none, it reads as
/// a finger at rest.
class TouchInfo {
public:
    static constexpr int kMostTouches = 5;

    explicit TouchInfo(int id) : id(id) {}

    Touch GetTouch() const;
    TouchPhase Phase() const;
    Vec2 Position() const;

    /// The movement since the previous frame, its length, and that length per second.
    Vec2 Delta() const;
    float Magnitude() const;
    float Speed() const;

    bool Tap() const;
    bool DoubleTap() const;
    bool Up() const;

    /// The movement while the touch is moving, and otherwise zero.
    Vec2 Drag() const;

    /// The nearest of the four directions.
    SwipeDirection Direction() const;
    /// Favours left and right, which take all that is within 60 degrees of them.
    SwipeDirection SimpleDirection() const;

private:
    int id;
};

} // namespace varelon
