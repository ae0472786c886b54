/*
 * Chooses where a rectangle may go by trying candidate moves in order. MovesAcross builds the
 * list, FirstClearMove takes the first that fits, and LeastHidingMove is the fallback when none
 * does. No state is kept, so the order of the list expresses the preference.
 */
#include "ui/dialogs/dialog_clearance.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

Rect Moved(const Rect& rect, Vec2 by) {
    return {rect.min + by, rect.max + by};
}

Rect Grown(const Rect& rect, float by) {
    return {rect.min - Vec2(by), rect.max + Vec2(by)};
}

/// Rounding is no reason to leave a place that fits.
constexpr float kSlack = 0.5f;

bool Inside(const Rect& rect, const Rect& view) {
    return rect.min.x >= view.min.x - kSlack && rect.min.y >= view.min.y - kSlack &&
           rect.max.x <= view.max.x + kSlack && rect.max.y <= view.max.y + kSlack;
}

float SharedArea(const Rect& a, const Rect& b) {
    const Rect both = a.Intersection(b);
    return both.IsEmpty() ? 0 : both.Size().x * both.Size().y;
}

} // namespace

std::optional<Vec2> FirstClearMove(const Rect& piece, std::span<const Vec2> moves, const Rect& view,
                                   std::span<const Rect> obstacles, float gap) {
    for (const Vec2 move : moves) {
        const Rect placed = Moved(piece, move);
        if (!Inside(placed, view)) continue;
        // Only the obstacle test uses the grown piece, so the gap does not apply at the edge of
        // the view.
        const Rect kept = Grown(placed, gap);
        const bool hides = std::ranges::any_of(
            obstacles, [&](const Rect& seen) { return !kept.Intersection(seen).IsEmpty(); });
        if (!hides) return move;
    }
    return std::nullopt;
}

Vec2 LeastHidingMove(const Rect& piece, std::span<const Vec2> moves, const Rect& view,
                     std::span<const Rect> obstacles) {
    Vec2 best{};
    float least = INFINITY;
    for (const Vec2 move : moves) {
        const Rect placed = Moved(piece, move);
        if (!Inside(placed, view)) continue;
        float hidden = 0;
        for (const Rect& seen : obstacles) {
            hidden += SharedArea(placed, seen);
        }
        // Strictly less, so the earlier of two equal moves wins. If no move stays inside the view,
        // the zero move is returned.
        if (hidden < least) {
            least = hidden;
            best = move;
        }
    }
    return best;
}

std::vector<Vec2> MovesAcross(const Rect& piece, const Rect& view, float step, float margin) {
    const std::vector<float> across{0, view.max.x - margin - piece.max.x, view.min.x + margin - piece.min.x};
    std::vector<float> heights{0};
    const float up = view.max.y - margin - piece.max.y;
    const float down = view.min.y + margin - piece.min.y;
    // The extra step lets the last row land on the margin: with step 30, up 40 and down -40, the
    // heights are 0, 30, -30, 40 and -40. The step must be above zero.
    for (float rise = step; rise < std::max(up, -down) + step; rise += step) {
        if (rise <= up + step) heights.push_back(std::min(rise, up));
        if (-rise >= down - step) heights.push_back(std::max(-rise, down));
    }
    std::vector<Vec2> moves;
    // The zero move has to come first, since DialogDisplay inserts its current goal right after
    // it.
    for (const float height : heights) {
        for (const float x : across) {
            moves.emplace_back(x, height);
        }
    }
    return moves;
}

} // namespace varelon
