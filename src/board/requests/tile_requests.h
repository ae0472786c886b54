#pragma once

#include "board/tiles/puzzle_tile.h"
#include "content/audio/sound_group.h"

#include <functional>
#include <string>

// What specials, powers, boosters and the end-of-level bonus ask of the board. None of them touches a tile:
// each sends a request with immediate delivery, and the board carries it out in its next resolve step.

namespace varelon {

using TilePredicate = std::function<bool(const IPuzzleTile&)>;
using CellPredicate = std::function<bool(Int2)>;

/// Break the tiles that a predicate selects, by tile or by cell. Sent on `BreakTiles`.
struct TileBreakMessage {
    bool Matches(const IPuzzleTile& tile) const {
        return matchFunction && matchFunction(tile);
    }

    bool MatchesPosition(Int2 cell) const {
        return positionMatchFunction && positionMatchFunction(cell);
    }

    /// Sends it, delivered at once.
    void Send() const;
    static void SendImmediate(TilePredicate select, TileType breakType, int xOrigin, int yOrigin,
                              std::string sound = {});
    static void SendImmediate(CellPredicate select, TileType breakType, int xOrigin, int yOrigin,
                              std::string sound = {});

    /// None when the request selects by cell.
    TilePredicate matchFunction;
    /// None when the request selects by tile.
    CellPredicate positionMatchFunction;
    /// Recorded on the broken tiles: it picks score values, effects and sounds.
    TileType breakType = TileType::Basic;
    /// Where the clear starts, from which break delays spread; (-1, -1) when nowhere.
    Int2 origin{-1, -1};
    /// A sound's GUID.
    std::string SoundEffect;
};

/// Strike the tiles that a predicate selects with projectiles from a source tile. Sent on `BreakTiles`.
struct TilePoofMessage {
    bool Matches(const IPuzzleTile& tile) const {
        return matchFunction && matchFunction(tile);
    }

    void Send() const;
    static void SendImmediate(TilePredicate select, IPuzzleTile* source, std::string sound = {});

    TileHandle sourceTile;
    TilePredicate matchFunction;
    std::string SoundEffect;
};

/// Turn the tiles that a predicate selects into a given tile. Sent on `TransformTiles`.
struct TileTransformMessage {
    bool Matches(const IPuzzleTile& tile) const {
        return matchFunction && matchFunction(tile);
    }

    void Send() const;
    static void SendImmediate(TileData data, TilePredicate select, IPuzzleTile* source = nullptr,
                              SoundGroup sound = {}, bool force = false);

    TilePredicate matchFunction;
    varelon::TileData TileData;
    varelon::SoundGroup SoundEffect;
    /// Replace the tile outright, instead of merging the two.
    bool ForceTransformation = false;
    TileHandle SourceTile;
};

} // namespace varelon
