#pragma once

#include "platform/library/geometry.h"

namespace varelon {

/// A finger, or the mouse, in a test. It pushes the events that a window would, and steps the running engine
/// until the game has seen them. Positions are screen pixels; `ScreenCenterOf(node)` gives that of a widget.
class TestPointer {
public:
    explicit TestPointer(int id = 0) : id(id) {}

    void Tap(Vec2 at);

    /// Comes to rest before it lifts, so nothing is flung.
    void Drag(Vec2 from, Vec2 to);

    /// Lifts at full speed.
    void Flick(Vec2 from, Vec2 to);

    void Wheel(Vec2 at, Vec2 notches);

    void Down(Vec2 at);
    /// In a straight line, over so many frames.
    void MoveTo(Vec2 to, int frames = 10);
    void Up();
    /// As when the window loses the touch.
    void Cancel();

private:
    int id;
    Vec2 position{};
};

} // namespace varelon
