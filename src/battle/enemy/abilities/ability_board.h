#pragma once

#include "board/tiles/puzzle_tile.h"
#include "board/tiles/tile_data.h"
#include "content/audio/sound_group.h"
#include "simulator/simulated_tile.h"

#include <functional>
#include <vector>

// How the enemies' abilities read and change the board: the live tile tests, the requests they send, the
// picks they make, and the same tests on the simulated cells for their twins.

namespace varelon {

class PuzzleGrid;

namespace AbilityBoard {

/// Present, not empty and not broken.
bool IsValid(const IPuzzleTile* tile);
/// A valid plain tile.
bool IsBasic(const IPuzzleTile* tile);
/// Held by a jail or a lockbox.
bool IsJailed(const IPuzzleTile& tile);
bool IsSpecial(const IPuzzleTile& tile);

/// The tiles that `select` takes, in column order from the bottom of the first column.
std::vector<IPuzzleTile*> Query(const PuzzleGrid& grid,
                                const std::function<bool(const IPuzzleTile&)>& select);

/// Turns the tile into `data`, if it is still that tile when the board carries the request out.
void TransformTile(const TileHandle& tile, TileData data, const SoundGroup& sound, bool force);
/// Turns whatever tile is at the cell into `data`.
void TransformAt(Int2 cell, TileData data, const SoundGroup& sound, bool force);

/// Picks as the attacks always have: the k-th element after k removals, so that at most half of the list,
/// rounded up, is picked.
template <class T>
std::vector<T> PickEveryOther(std::vector<T> list, int count) {
    std::vector<T> picked;
    for (int k = 0; k < count && k < static_cast<int>(list.size()); ++k) {
        picked.push_back(list[static_cast<std::size_t>(k)]);
        list.erase(list.begin() + k);
    }
    return picked;
}

template <class T>
std::vector<T> First(std::vector<T> list, int count) {
    if (count < 0) count = 0;
    if (static_cast<int>(list.size()) > count) list.resize(static_cast<std::size_t>(count));
    return list;
}

/// Neither broken nor empty.
bool IsLive(const SimulatedTile& tile);
/// The live cells that `select` takes, in grid order.
std::vector<Int2> Cells(const SimulatedGrid& grid, const std::function<bool(const SimulatedTile&)>& select);
/// The cell becomes a tile of that data; its life is the data's.
void Become(SimulatedGrid& grid, Int2 cell, TileData data);
/// A jail of `life` hits closes over the tile, which keeps what it is.
void JailCell(SimulatedGrid& grid, Int2 cell, std::uint8_t life);

} // namespace AbilityBoard
} // namespace varelon
