#pragma once

#include "platform/library/geometry.h"

#include <optional>
#include <span>
#include <vector>

// Where the pieces of a story dialog may stand so as to hide nothing that the player must see or press.
namespace varelon {

/// Of these moves of a piece, the first that keeps it inside the view and clear of every obstacle, by at
/// least `gap`; none when each hides something.
std::optional<Vec2> FirstClearMove(const Rect& piece, std::span<const Vec2> moves, const Rect& view,
                                   std::span<const Rect> obstacles, float gap);

/// Of these moves, the one that keeps the piece inside the view and hides the least of the obstacles.
Vec2 LeastHidingMove(const Rect& piece, std::span<const Vec2> moves, const Rect& view,
                     std::span<const Rect> obstacles);

/// Moves that take a piece to every place of the view in steps: along rows, first at its own height and then
/// ever further above and below it, and in each row at its own place, by the right edge and by the left edge
/// of the view, `margin` inside it; first of all, none.
std::vector<Vec2> MovesAcross(const Rect& piece, const Rect& view, float step, float margin);

} // namespace varelon
