/*
 * Lays the tutorial's cover over the board with holes at chosen cells. `Show` fills the list of
 * open cells before it builds, because the validity check reads that list to decide which cells
 * belong to the cover.
 */
#include "ui/tutorials/tutorial_grid_display.h"

#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"

#include <algorithm>
#include <cmath>

namespace varelon {

TutorialGridDisplay::TutorialGridDisplay(Node& overlayParent, std::shared_ptr<GridTileset> tileset,
                                         Color tint)
    : GridBackgroundDisplay(overlayParent), tileset(std::move(tileset)), tint(tint) {}

void TutorialGridDisplay::Show(std::shared_ptr<PuzzleBoard> board, Handle<PuzzleGrid> grid,
                               std::span<const Vec3> positions) {
    clearPositions.clear();
    // A coordinate of 2.5 gives cell 2, 3.5 gives cell 4 and 2.6 gives cell 3; z is ignored.
    for (const Vec3& position : positions) {
        // The default rounding mode sends halves to the even neighbour.
        clearPositions.push_back(
            {static_cast<int>(std::nearbyint(position.x)), static_cast<int>(std::nearbyint(position.y))});
    }
    Build(std::move(board), std::move(grid), tileset, tint);
}

void TutorialGridDisplay::Clear() {
    clearPositions.clear();
    Cleanup();
}

bool TutorialGridDisplay::IsPositionValid(Int2 cell) const {
    // The list can only take cells out of the cover: any other cell still has to pass the base
    // rule.
    if (std::ranges::find(clearPositions, cell) != clearPositions.end()) return false;
    return GridBackgroundDisplay::IsPositionValid(cell);
}

} // namespace varelon
