#pragma once

#include "board/level/puzzle_board.h"
#include "board/moving/tile_move.h"
#include "board/tiles/tile_extensions.h"
#include "content/audio/sound_group.h"

#include <memory>
#include <vector>

namespace varelon {

class IGridAnimator;
class IPuzzleGrid;
class TileMatcher;
class TilePool;

/// Makes every tile of the board: the first fill of a level, from its authored cells and spawn lists and
/// reshuffled until it holds no match, and each new tile after a fall, by a weighted pick.
class TileSpawner {
public:
    void Initialize(TilePool& pool, IPuzzleGrid& grid, TileMatcher& matcher, IGridAnimator* animator);

    void StartBoard(std::shared_ptr<const PuzzleBoard> board);
    /// The level's first fill. A fill that keeps finding runs gives up after a while and keeps its last try.
    void PopulateBoard(TileGrid& grid);
    /// Fills the free cells from the top of each column down to the first static tile.
    const std::vector<TileMove>& SpawnMissingTiles(TileGrid& grid);

    IPuzzleTile& SpawnInitialTile(int x, int y);
    IPuzzleTile& SpawnNewTile();
    IPuzzleTile& SpawnBasicTile();
    IPuzzleTile& CreateTile(const TileData& data);
    /// The level's spawn list, or the six plain tiles when it has none.
    std::vector<WeightedTileData> GetTileList() const;

    /// Whether three or more of a colour line up anywhere on the grid.
    bool StandingRun(const TileGrid& grid);
    bool StableShuffle(TileGrid& grid, const std::vector<Int2>& fixed);
    void ClearGrid(TileGrid& grid);
    void ClearCache();

    /// How many fills the first fill tries before it keeps what it has.
    static constexpr int kMaxFills = 50;

private:
    TilePool* tilePool = nullptr;
    IPuzzleGrid* puzzleGrid = nullptr;
    TileMatcher* tileMatcher = nullptr;
    IGridAnimator* animator = nullptr;
    std::shared_ptr<const PuzzleBoard> puzzleBoard;
    std::vector<Int2> initialSpawns;
    std::vector<TileMove> tileMoveCache;
};

/// Swaps two tiles for a move and lets the tiles fall after each resolve step: straight down, then
/// diagonally into cells that a static tile shields from above, with new tiles spawned in between.
class TileMover {
public:
    TileMover(SoundGroup tileSwapSound, SoundGroup invalidSwapSound);

    void Initialize(TileMatcher& matcher, IPuzzleGrid& grid, TileSpawner& spawner, IGridAnimator* animator);

    /// A move: refused unless both tiles may swap and the swap makes a match, in which case they go back.
    bool SwapTiles(TileGrid& grid, Int2 origin, Int2 destination);
    /// The plain exchange and its animation.
    void SwapTiles(TileGrid& grid, Int2 origin, Int2 destination, const SoundGroup& sound, bool reverse);
    void DropAndSpawnTiles(TileGrid& grid);
    void ResolveDropsFirstPass(TileGrid& grid);
    bool ResolveDropsSecondPass(TileGrid& grid);
    static Int2 DropFromPosition(const TileGrid& grid, Int2 cell);
    void SpawnNewTiles(TileGrid& grid);
    void ClearCache();

    /// The cells of the last swap; `INVALID_TILE` after a refused one.
    Int2 SwapOrigin() const {
        return swapOrigin;
    }
    Int2 SwapDestination() const {
        return swapDestination;
    }

    const SoundGroup tileSwapSound;
    const SoundGroup invalidSwapSound;

private:
    void MoveTile(TileGrid& grid, IPuzzleTile& tile, Int2 from, Int2 to);
    void AnimateFalls();

    TileMatcher* matcher = nullptr;
    IPuzzleGrid* puzzleGrid = nullptr;
    TileSpawner* spawner = nullptr;
    IGridAnimator* animator = nullptr;
    Int2 swapOrigin;
    Int2 swapDestination;
    std::vector<TileMove> tileMoveCache;
};

} // namespace varelon
