#pragma once

#include "core/math/int2.h"
#include "platform/engine/animation/curve.h"
#include "platform/library/geometry.h"

#include <deque>
#include <vector>

namespace varelon {

class Node;

/// One leg of a tile's motion: from its first cell to its last, shaped by a curve over the leg's progress.
struct TilePath {
    /// Resting at the cell: finished from the start.
    static TilePath Rest(Int2 cell);
    /// From `start` to `end`; finished at once when the two are the same cell.
    static TilePath Leg(Int2 start, Int2 end, Curve curve);

    bool IsValid() const {
        return !movementPath.empty() && !IsFinished();
    }

    bool IsFinished() const {
        return currentProgress >= 1;
    }

    Int2 End() const {
        return movementPath.back();
    }

    /// Moves on by `step` of a leg's time, and answers the point reached. Skipping goes straight to the end.
    Vec2 Advance(float step, bool skip);

    Curve movementCurve;
    std::vector<Int2> movementPath;
    float currentProgress = 0;
};

/// Walks a tile's view along its queue of legs, one step a frame.
class TileGraphicMover {
public:
    /// Rests at the cell.
    void Initialize(Int2 position);
    void Reset();

    /// A leg from where the last queued one ends, or the current one when none is queued.
    void AppendDestination(Int2 destination, const Curve& curve);
    void AppendPath(TilePath path);

    /// Places the view and answers true in the frame in which a leg arrives. False when there is nothing to
    /// walk.
    bool MoveTile(Node& view, float step, bool skip);

private:
    std::deque<TilePath> pathQueue;
    TilePath currentPath;
};

} // namespace varelon
