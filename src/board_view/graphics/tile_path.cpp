/*
 * Moves a tile's view across the board leg by leg, interpolating between a leg's first and last
 * cell. Legs queue up, each new destination starting where the last queued leg ends, and MoveTile
 * takes the next one only on a call after the current leg has finished. Any overshoot of a leg is
 * dropped, not carried into the next.
 */
#include "board_view/graphics/tile_path.h"

#include "platform/engine/node.h"

#include <algorithm>

namespace varelon {

TilePath TilePath::Rest(Int2 cell) {
    return {.movementCurve = Curve(Ease::Linear), .movementPath = {cell}, .currentProgress = 1};
}

TilePath TilePath::Leg(Int2 start, Int2 end, Curve curve) {
    return {.movementCurve = std::move(curve),
            .movementPath = {start, end},
            .currentProgress = start == end ? 1.f : 0.f};
}

Vec2 TilePath::Advance(float step, bool skip) {
    // A path of n cells counts as n - 1 legs, so three cells and a step of 0.5 add 0.25 to the
    // progress. The max keeps the divisor at 1 for a single cell.
    const auto legs = static_cast<float>(std::max<std::size_t>(movementPath.size(), 2) - 1);
    currentProgress += step / legs;
    if (skip || currentProgress >= 1) {
        currentProgress = 1;
        return Vec2(End());
    }
    const float t = std::clamp(movementCurve.Evaluate(currentProgress), 0.f, 1.f);
    const Vec2 start(movementPath.front());
    return start + t * (Vec2(End()) - start);
}

void TileGraphicMover::Initialize(Int2 position) {
    Reset();
    currentPath = TilePath::Rest(position);
}

void TileGraphicMover::Reset() {
    pathQueue.clear();
    currentPath = {};
}

void TileGraphicMover::AppendDestination(Int2 destination, const Curve& curve) {
    const TilePath& last = pathQueue.empty() ? currentPath : pathQueue.back();
    // With no path yet, the leg starts at its own destination and so arrives on its first step.
    const Int2 start = last.movementPath.empty() ? destination : last.End();
    pathQueue.push_back(TilePath::Leg(start, destination, curve));
}

void TileGraphicMover::AppendPath(TilePath path) {
    pathQueue.push_back(std::move(path));
}

bool TileGraphicMover::MoveTile(Node& view, float step, bool skip) {
    if (currentPath.movementPath.empty() || currentPath.IsFinished()) {
        if (pathQueue.empty()) return false;
        currentPath = std::move(pathQueue.front());
        pathQueue.pop_front();
    }
    const Vec2 point = currentPath.Advance(step, skip);
    view.SetPosition(Vec3(point, 0));
    return currentPath.IsFinished();
}

} // namespace varelon
