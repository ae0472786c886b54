#pragma once

#include "platform/library/random.h"
#include "simulator/rules/simulation_records.h"

#include <optional>
#include <vector>

namespace varelon {

/// Rearranges the movable tiles of a simulated board (live plain tiles that are not static) with its own
/// seeded generator. Specials, obstacles, items, jailed tiles and holes stay where they are. The stable
/// shuffle avoids making runs of three where it can; the others only permute.
class SimulationShuffler {
public:
    void Init(int seed);

    /// In place. Every entry moves (a list of two always swaps), and the shuffle takes one draw an entry.
    template <class T>
    std::vector<T>& ShuffleList(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            const int k = random->Next(0, i);
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(i)]);
        }
        return list;
    }

    /// No tile is doubled or lost, and none that is jailed or fixed moves.
    void ShuffleStable(SimulatedGrid& grid);
    void ShuffleUnstable(SimulatedGrid& grid);
    void ShuffleRow(int row, SimulatedGrid& grid);
    void ShuffleColumn(int column, SimulatedGrid& grid);
    /// Shuffles the cells, then writes tile i into cell i.
    void ShuffleTiles(std::vector<Int2>& positions, const std::vector<SimulatedTile>& tiles,
                      SimulatedGrid& grid);

    /// A movable tile: live, plain and not static.
    static bool IsMovable(const SimulatedTile& tile);

    std::optional<Random> random;

private:
    /// The movable tiles of the cells from `first` to `last`, in grid order, shuffled among their cells.
    void ShuffleMovable(Int2 first, Int2 last, SimulatedGrid& grid);
};

} // namespace varelon
