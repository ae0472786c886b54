/*
 * Fills the grid with tiles, swaps them and lets them fall. The spawner draws a starting board
 * without standing runs and later fills the cells that are open from above. The mover tries a
 * swap, undoes it when nothing comes of it, and after a break alternates falls, spawns and
 * diagonal slides until nothing slides any more. Both work directly on the grid passed in and
 * collect moves in a cache of their own, which is handed to the animator, if there is one, and
 * then emptied.
 */
#include "board/workers/tile_spawner.h"

#include "board/animation/grid_animator_interface.h"
#include "board/grid/puzzle_grid_interface.h"
#include "board/tiles/tile_pool.h"
#include "board/workers/board_shuffler.h"
#include "board/workers/tile_matcher.h"
#include "platform/library/log.h"

namespace varelon {
namespace {

using TileExtensions::IsValid;

// Only a null cell is free. A tile that reports `IsEmpty` still occupies its cell, so nothing
// lands or spawns there, though falling tiles pass it.
bool IsFree(const IPuzzleTile* tile) {
    return !tile;
}

// The tile in the cell if it may fall or slide; a broken one is taken out of the grid first.
IPuzzleTile* MovableTile(TileGrid& grid, int x, int y) {
    IPuzzleTile* tile = grid.At(x, y);
    if (!tile || tile->IsBroken()) {
        grid.At(x, y) = nullptr;
        return nullptr;
    }
    if (tile->IsEmpty() || tile->Static()) return nullptr;
    return tile;
}

} // namespace

// Only the addresses are kept, so the pool, grid and matcher must outlive the spawner; the
// animator may be null.
void TileSpawner::Initialize(TilePool& pool, IPuzzleGrid& grid, TileMatcher& matcher,
                             IGridAnimator* gridAnimator) {
    tilePool = &pool;
    puzzleGrid = &grid;
    tileMatcher = &matcher;
    animator = gridAnimator;
    tileMoveCache.reserve(64);
}

void TileSpawner::StartBoard(std::shared_ptr<const PuzzleBoard> board) {
    puzzleBoard = std::move(board);
    // These cells are the ones the reshuffle in `PopulateBoard` must hold fixed, so the list is
    // rebuilt for each board.
    initialSpawns.clear();
    for (const GridTileSlot& slot : puzzleBoard->data.initialSpawns) {
        if (slot.spawnType == GridTileSlot::SlotType::SelectiveSpawn)
            initialSpawns.emplace_back(slot.x, slot.y);
    }
}

std::vector<WeightedTileData> TileSpawner::GetTileList() const {
    if (!puzzleBoard || puzzleBoard->data.tileSpawnWeights.empty())
        return TileListUtilities::GetDefaultTileList();
    return puzzleBoard->data.tileSpawnWeights;
}

IPuzzleTile& TileSpawner::CreateTile(const TileData& data) {
    return tilePool->GetTile(data);
}

IPuzzleTile& TileSpawner::SpawnNewTile() {
    if (puzzleGrid->InFlurry()) return SpawnBasicTile();
    return CreateTile(TileExtensions::GetRandomTile(GetTileList()));
}

// If the list has no basic entry, the whole list is drawn from, so that the draw still has
// something to choose from.
IPuzzleTile& TileSpawner::SpawnBasicTile() {
    const std::vector<WeightedTileData> all = GetTileList();
    std::vector<WeightedTileData> basic;
    for (const WeightedTileData& entry : all) {
        if (entry.tileData.specialType == TileType::Basic) basic.push_back(entry);
    }
    return CreateTile(TileExtensions::GetRandomTile(basic.empty() ? all : basic));
}

// Needs a board from `StartBoard`: unlike `GetTileList`, it reads `puzzleBoard` without a null
// test.
IPuzzleTile& TileSpawner::SpawnInitialTile(int x, int y) {
    const GridTileSlot slot = puzzleBoard->data.GetInitialSpawnData(x, y);
    if (slot.spawnType == GridTileSlot::SlotType::SelectiveSpawn) {
        return CreateTile(TileExtensions::GetRandomTile(slot.tileSpawnWeights));
    }
    return CreateTile(TileExtensions::GetRandomTile(GetTileList()));
}

void TileSpawner::PopulateBoard(TileGrid& grid) {
    for (int fill = 1;; ++fill) {
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y) {
                // The first fill keeps tiles already in the grid; a later fill starts from a
                // cleared one.
                if (!IsFree(grid.At(x, y))) continue;
                IPuzzleTile& tile = SpawnInitialTile(x, y);
                tile.SetPosition({x, y});
                if (ITileGraphic* graphic = tile.TileGraphic()) graphic->ResetToSpawnPosition();
                grid.At(x, y) = &tile;
            }
        }

        if (!StandingRun(grid)) break;
        // The reshuffle leaves the level's own cells where they are, so a run among them, such as three
        // jailed tiles that came up in one colour, outlives it; such a fill is drawn again. Left standing,
        // that run would let any swap on the board count as a move.
        if (StableShuffle(grid, initialSpawns) && !StandingRun(grid)) break;

        // A level whose authored cells themselves form a run can never be filled without one.
        if (fill == kMaxFills) {
            Log::Error("[TileSpawner] The board could not be filled without a match after {} tries; the last "
                       "fill is kept. Check the level's authored cells and spawn lists.",
                       kMaxFills);
            break;
        }
        // The last try leaves the loop above this line, so the grid is never left cleared.
        ClearGrid(grid);
    }

    // The moves are gathered only now because a shuffle may have changed which cell a tile stands
    // in.
    tileMoveCache.clear();
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (IPuzzleTile* tile = grid.At(x, y); tile && !tile->IsEmpty())
                tileMoveCache.emplace_back(*tile, Int2{x, y});
        }
    }
    if (animator && !tileMoveCache.empty()) animator->AnimateTileCreation(tileMoveCache, {});
    tileMoveCache.clear();
}

// Clearing first forces a search of the present layout; clearing afterwards keeps its matches from
// being served for a layout that has since been shuffled. `AnyMatches` also counts waiting break
// and transform requests, so the answer concerns the grid alone only while none wait.
bool TileSpawner::StandingRun(const TileGrid& grid) {
    tileMatcher->ClearMatchCache();
    tileMatcher->FindMatchesInGrid(grid);
    const bool matched = tileMatcher->AnyMatches();
    tileMatcher->ClearMatchCache();
    return matched;
}

// Works on a clone, so the grid stays untouched when the shuffle gives no result or an empty list
// of moves; both count as failure.
bool TileSpawner::StableShuffle(TileGrid& grid, const std::vector<Int2>& fixed) {
    TileGrid clone = TileExtensions::CloneGrid(grid);
    const auto moves = BoardShuffler::ShuffleBoardStable(clone, TileType::Any, fixed);
    if (!moves || moves->empty()) return false;
    TileExtensions::ApplyClone(grid, clone);
    return true;
}

void TileSpawner::ClearGrid(TileGrid& grid) {
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            IPuzzleTile* tile = grid.At(x, y);
            // Each tile gets one `Cleanup` call, through its graphic if it is valid and has one,
            // otherwise directly.
            if (IsValid(tile)) {
                if (ITileGraphic* graphic = tile->TileGraphic()) {
                    graphic->Cleanup();
                } else {
                    tile->Cleanup();
                }
            } else if (tile) {
                tile->Cleanup();
            }
            grid.At(x, y) = nullptr;
        }
    }
}

// The returned list is the spawner's own cache, which the next call overwrites, so the caller must
// use it at once.
const std::vector<TileMove>& TileSpawner::SpawnMissingTiles(TileGrid& grid) {
    tileMoveCache.clear();
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = grid.Height() - 1; y >= 0; --y) {
            IPuzzleTile* occupant = grid.At(x, y);
            // New tiles enter from the top and cannot pass a static one. With height 8 and a
            // static tile at y = 4, free cells at 7 to 5 are filled, while those at 3 to 0 wait
            // for tiles sliding in from the side.
            if (occupant && occupant->Static()) break;
            if (!IsFree(occupant)) continue;

            IPuzzleTile& tile = SpawnNewTile();
            tile.SetGeneration(puzzleGrid->Generation());
            tile.SetPosition({x, y});
            grid.At(x, y) = &tile;
            tileMoveCache.emplace_back(tile, Int2{x, y});
        }
    }
    return tileMoveCache;
}

void TileSpawner::ClearCache() {
    tileMoveCache.clear();
}

TileMover::TileMover(SoundGroup tileSwapSound, SoundGroup invalidSwapSound)
    : tileSwapSound(std::move(tileSwapSound)), invalidSwapSound(std::move(invalidSwapSound)) {
    tileMoveCache.reserve(64);
}

void TileMover::Initialize(TileMatcher& tileMatcher, IPuzzleGrid& grid, TileSpawner& tileSpawner,
                           IGridAnimator* gridAnimator) {
    matcher = &tileMatcher;
    puzzleGrid = &grid;
    spawner = &tileSpawner;
    animator = gridAnimator;
}

bool TileMover::SwapTiles(TileGrid& grid, Int2 origin, Int2 destination) {
    if (!TileExtensions::ContainsPoint(grid, origin) || !TileExtensions::ContainsPoint(grid, destination)) {
        return false;
    }
    IPuzzleTile* from = grid.At(origin);
    IPuzzleTile* to = grid.At(destination);
    if (!IsValid(from) || !IsValid(to) || !from->CanSwap() || !to->CanSwap()) return false;

    // Left-over matches would otherwise be returned in place of a search, and any swap would seem
    // to succeed.
    matcher->ClearMatchCache();
    SwapTiles(grid, origin, destination, tileSwapSound, false);

    matcher->FindMatchesInGrid(grid);
    // Waiting break and transform requests count too, so a swap can be accepted without forming a
    // run.
    if (matcher->AnyMatches()) {
        from->SetPosition(destination);
        to->SetPosition(origin);
        matcher->ClearMatchCache();
        puzzleGrid->TryResolve();
        return true;
    }

    matcher->ClearMatchCache();
    // Passing the same two cells again exchanges the tiles back. The overload records the cells as
    // the current swap, so they are reset after it.
    SwapTiles(grid, origin, destination, invalidSwapSound, true);
    swapOrigin = INVALID_TILE;
    swapDestination = INVALID_TILE;
    return false;
}

// Both cells must hold a tile, as neither pointer is tested here. On the reverse call the tiles
// have traded places: if A went from (2, 3) to (3, 3), the second call finds B at (2, 3) and sends
// it back to (3, 3).
void TileMover::SwapTiles(TileGrid& grid, Int2 origin, Int2 destination, const SoundGroup& sound,
                          bool reverse) {
    swapOrigin = origin;
    swapDestination = destination;

    IPuzzleTile* fromOrigin = grid.At(origin);
    IPuzzleTile* fromDestination = grid.At(destination);
    grid.At(origin) = fromDestination;
    grid.At(destination) = fromOrigin;
    fromOrigin->Swap(*fromDestination);

    if (animator) {
        const TileMove moves[] = {{*fromOrigin, origin, destination},
                                  {*fromDestination, destination, origin}};
        animator->AnimateTileMove(moves, sound, reverse);
    }
}

// `to` must be free, or its occupant is lost from the grid, and must differ from `from`, since
// clearing `from` last would remove the tile just placed. Falls meet this by landing lower, slides
// by landing in another column.
void TileMover::MoveTile(TileGrid& grid, IPuzzleTile& tile, Int2 from, Int2 to) {
    tile.SetPosition(to);
    tileMoveCache.emplace_back(tile, to);
    grid.At(to) = &tile;
    grid.At(from) = nullptr;
}

void TileMover::AnimateFalls() {
    if (animator && !tileMoveCache.empty()) animator->AnimateFallingTiles(tileMoveCache, {});
    tileMoveCache.clear();
}

// Straight falls settle first, so that only tiles with no way down are considered for a slide.
// Each round animates the falls and refills from the top before it looks for slides, since a slide
// opens cells above that new tiles can take. A slide ends in a lower row than it began.
void TileMover::DropAndSpawnTiles(TileGrid& grid) {
    tileMoveCache.clear();
    ResolveDropsFirstPass(grid);
    do {
        AnimateFalls();
        SpawnNewTiles(grid);
    } while (ResolveDropsSecondPass(grid));
    AnimateFalls();
    SpawnNewTiles(grid);
}

// Gives the lowest free cell above the first static tile, or the starting cell if none is free.
// Other occupants do not stop the search: with y = 0 free and an empty tile at y = 1, a tile at y
// = 2 lands at 0.
Int2 TileMover::DropFromPosition(const TileGrid& grid, Int2 cell) {
    Int2 landing = cell;
    for (int y = cell.y; y >= 0; --y) {
        const IPuzzleTile* tile = grid.At(cell.x, y);
        if (IsFree(tile)) {
            landing = {cell.x, y};
        } else if (tile->Static()) {
            break;
        }
    }
    return landing;
}

void TileMover::ResolveDropsFirstPass(TileGrid& grid) {
    for (int x = 0; x < grid.Width(); ++x) {
        // Bottom to top keeps the tiles in order: with 0 and 1 free, the tile at 2 lands at 0 and
        // the one at 3 at 1. From the top, the tile at 3 would pass the other and take 0.
        for (int y = 0; y < grid.Height(); ++y) {
            IPuzzleTile* tile = MovableTile(grid, x, y);
            if (!tile) continue;

            const Int2 landing = DropFromPosition(grid, {x, y});
            if (landing.y < y) MoveTile(grid, *tile, {x, y}, landing);
        }
    }
}

bool TileMover::ResolveDropsSecondPass(TileGrid& grid) {
    bool anySlid = false;
    for (int x = 0; x < grid.Width(); ++x) {
        bool columnSlid = false;
        for (int y = 0; y < grid.Height(); ++y) {
            IPuzzleTile* tile = MovableTile(grid, x, y);
            if (!tile) continue;

            // Finds the nearest real tile below, looking through free and empty cells; a tile with
            // none beneath it stays where it is.
            int support = y - 1;
            while (support >= 0 && (IsFree(grid.At(x, support)) || grid.At(x, support)->IsEmpty())) {
                --support;
            }
            if (support < 0) continue;

            // Follows a diagonal down from the cell beside the support and returns the last free
            // cell before the first blocked one. For a tile at (3, 5) on a support at (3, 4),
            // going left tries (2, 4), (1, 3) and (0, 2); if (1, 3) is taken, the target is (2,
            // 4). The edge of the grid ends the otherwise endless loop.
            const auto slide = [&grid, x, support](int step) {
                std::optional<Int2> target;
                for (int distance = 1;; ++distance) {
                    const Int2 cell{x + step * distance, support - (distance - 1)};
                    if (!TileExtensions::ContainsPoint(grid, cell) || !IsFree(grid.At(cell))) break;
                    target = cell;
                }
                return target;
            };

            // Left is preferred; right is tried only when the left side has no free cell beside
            // the support.
            std::optional<Int2> target = slide(-1);
            if (!target) target = slide(1);
            if (!target) continue;

            MoveTile(grid, *tile, {x, y}, DropFromPosition(grid, *target));
            columnSlid = true;
            anySlid = true;
        }
        // Lets the tiles above the gaps fall before the next column is examined. A tile can
        // therefore appear more than once in the move cache, in the order of its moves.
        if (columnSlid) ResolveDropsFirstPass(grid);
    }
    return anySlid;
}

void TileMover::SpawnNewTiles(TileGrid& grid) {
    // Refers to the spawner's cache, so it is animated before anything can spawn again.
    const std::vector<TileMove>& spawned = spawner->SpawnMissingTiles(grid);
    if (animator && !spawned.empty()) animator->AnimateTileCreation(spawned, {});
}

void TileMover::ClearCache() {
    tileMoveCache.clear();
}

} // namespace varelon
