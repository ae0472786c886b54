#pragma once

#include "board_view/camera/board_framing.h"
#include "core/math/int2.h"

#include <memory>
#include <span>
#include <vector>

namespace varelon {

class GridTileset;

/// The board overlay of a tutorial: it covers the playable board with the pieces of its own tileset and
/// leaves the listed cells open, shaped as if they were outside the board. Unlike the board's own background
/// it follows no board messages; it is laid only when the tutorial display asks.
class TutorialGridDisplay final : public GridBackgroundDisplay {
public:
    TutorialGridDisplay(Node& overlayParent, std::shared_ptr<GridTileset> tileset, Color tint = kWhite);

    /// Covers the board, less the cells at these positions (rounded to the nearest cell, halves to even).
    void Show(std::shared_ptr<PuzzleBoard> board, Handle<PuzzleGrid> grid, std::span<const Vec3> positions);
    void Clear();

    const std::vector<Int2>& ClearPositions() const {
        return clearPositions;
    }

protected:
    bool IsPositionValid(Int2 cell) const override;

private:
    void Start() override {}
    void OnDestroy() override {}

    std::shared_ptr<GridTileset> tileset;
    Color tint;
    std::vector<Int2> clearPositions;
};

} // namespace varelon
