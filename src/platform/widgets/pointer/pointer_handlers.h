#pragma once

#include "platform/library/geometry.h"

// A component hears the pointer by deriving from these. What the pointer does goes to the topmost graphic
// under it, and from there up the tree to the nearest node with a running handler. A handler may destroy,
// move or deactivate anything.

namespace varelon {

/// Positions are screen pixels; `UiRect::WorldToLocal(pointer.worldPosition)` gives a widget's own units.
struct Pointer {
    Vec2 position{};
    Vec2 pressPosition{};
    Vec2 worldPosition{};
};

/// Presses and clicks go to one node, the nearest with a handler of either, and to all such handlers on it.
class IPressHandler {
public:
    virtual ~IPressHandler() = default;

    virtual void OnPointerDown(const Pointer& pointer) = 0;

    /// The pointer was lifted, anywhere, or a drag has taken it away.
    virtual void OnPointerUp(const Pointer& /*pointer*/) {}
};

class IClickHandler {
public:
    virtual ~IClickHandler() = default;

    /// Pressed and released on this node, with no drag in between; also when the node's control is disabled.
    /// That control is told last, so the other handlers see it as the player did.
    virtual void OnClick(const Pointer& pointer) = 0;
};

/// A drag goes to one handler: the nearest that wants its direction, or else the nearest.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;

    /// The pointer went down on or below this node.
    /// True when that caught it in motion; the touch then presses nothing.
    virtual bool Catch() {
        return false;
    }

    virtual bool WantsDrag(Vec2 /*direction*/) const {
        return true;
    }

    virtual void OnBeginDrag(const Pointer& /*pointer*/) {}

    /// In every frame of the drag, whether the pointer moved or not.
    virtual void OnDrag(const Pointer& pointer) = 0;

    virtual void OnEndDrag(const Pointer& /*pointer*/) {}
};

class IWheelHandler {
public:
    virtual ~IWheelHandler() = default;

    /// In notches, as in WheelEvent. False passes it on up the tree.
    virtual bool OnWheel(Vec2 amount) = 0;
};

} // namespace varelon
