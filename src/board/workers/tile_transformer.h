#pragma once

#include "board/moving/tile_move.h"
#include "board/tiles/tile_extensions.h"
#include "content/audio/sound_group.h"

#include <vector>

namespace varelon {

class IGridAnimator;
class IPuzzleGrid;
class TileMatcher;
class TileMover;
class TileSpawner;

/// Replaces tiles by others: the special that a match of four or more leaves, and the tiles that a transform
/// request selects. Replacements are applied together and shown by one transformation animation.
class TileTransformer {
public:
    void Initialize(IPuzzleGrid& grid, TileMover& mover, TileMatcher& matcher, TileSpawner& spawner,
                    IGridAnimator* animator);

    /// Each match of more than three tiles leaves its special, in the grid before the next match is looked
    /// at; its transformation plays the sound.
    void ProcessMatchesForTransforms(TileGrid& grid, const std::vector<TileMatch>& matches,
                                     const SoundGroup& sound = {});
    void CreateSpecialTiles(const TileMatch& match);
    /// In the swap's origin cell when the match covers it, else its destination, else the youngest tile.
    void TransformTileInMatch(const TileMatch& match, TileType type);
    void CreateSpecialTile(IPuzzleTile& tile, TileType type);
    /// Applies the waiting transform requests; false when there were none.
    bool ResolveTransformations(TileGrid& grid);
    /// Merges the request with the tile: the request's colour, the larger of each other field.
    void TransformTile(IPuzzleTile& tile, TileData value, IPuzzleTile* source);
    void ForceTransformTile(IPuzzleTile& tile, TileData value, IPuzzleTile* source);
    /// A value of several specials becomes one of them, at random.
    static TileData GetSingleData(TileData value);
    void ProcessQueuedTransformations(TileGrid& grid, const SoundGroup& sound);
    void ClearCache();

    /// The special that a match leaves, or `Empty`.
    static TileType SpecialForMatch(const TileMatch& match);

private:
    struct Queued {
        IPuzzleTile* tile;
        TileData value;
        IPuzzleTile* source;
    };

    IPuzzleGrid* puzzleGrid = nullptr;
    TileMover* tileMover = nullptr;
    TileMatcher* tileMatcher = nullptr;
    TileSpawner* tileSpawner = nullptr;
    IGridAnimator* animator = nullptr;
    std::vector<Queued> queuedTransformations;
};

} // namespace varelon
