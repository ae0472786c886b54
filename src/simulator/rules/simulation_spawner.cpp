/*
 * Fills and repairs a simulated board by weighted draws from one seeded generator. Initialize must
 * run before any draw, since it creates that generator, and CreateBoard must run before later
 * refills, since it keeps the level whose spawn list they read. As the draws share one sequence,
 * the order in which cells are visited decides the board that a seed gives.
 */
#include "simulator/rules/simulation_spawner.h"

#include <array>

namespace varelon {

void SimulationSpawner::Initialize(int seed) {
    // The step through 32 unsigned bits stops a negative seed from sign-extending: -1 becomes
    // 4294967295.
    random.emplace(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
    defaultList = TileListUtilities::GetDefaultTileList();
}

const std::vector<WeightedTileData>& SimulationSpawner::BoardList() const {
    return boardData.tileSpawnWeights.empty() ? defaultList : boardData.tileSpawnWeights;
}

TileData SimulationSpawner::GetRandomTile(const std::vector<WeightedTileData>& list) {
    float total = 0;
    for (const WeightedTileData& entry : list)
        total += entry.weight;
    // With weights 1 and 3 the total is 4; a draw of 0.5 gives 2, which the first entry lowers to
    // 1 and the second to -2, so the second is taken.
    float r = static_cast<float>(random->NextDouble() * static_cast<double>(total));
    for (const WeightedTileData& entry : list) {
        r -= entry.weight;
        if (r <= 0) return entry.tileData;
    }
    return {};
}

SimulatedGrid SimulationSpawner::CreateBoard(const PuzzleData& level) {
    boardData = level;
    SimulatedGrid grid(level.gridWidth, level.gridHeight);
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y)
            grid.At(x, y) = CreateInitialTile({x, y});
    }
    return grid;
}

SimulatedTile SimulationSpawner::CreateInitialTile(Int2 cell) {
    const GridTileSlot slot = boardData.GetInitialSpawnData(cell.x, cell.y);
    if (slot.spawnType == GridTileSlot::SlotType::SelectiveSpawn) {
        return {GetRandomTile(slot.tileSpawnWeights), cell};
    }
    return CreateRandomTile(cell);
}

SimulatedTile SimulationSpawner::CreateRandomTile(Int2 cell) {
    return {GetRandomTile(BoardList()), cell};
}

void SimulationSpawner::ReplaceMatches(const std::vector<Match>& matches, SimulatedGrid& grid) {
    for (const Match& match : matches) {
        const int pick = random->Next(static_cast<int>(match.tiles.size()));
        ReplaceTile(match.tiles[static_cast<std::size_t>(pick)], grid);
    }
}

void SimulationSpawner::ReplaceTile(const SimulatedTile& tile, SimulatedGrid& grid) {
    constexpr std::array<Int2, 4> kSides{Int2{-1, 0}, Int2{1, 0}, Int2{0, -1}, Int2{0, 1}};
    // Gathers the neighbours' colours as flags, so that one test per draw covers all sides.
    TileColor mask = TileColor::None;
    for (const Int2 side : kSides) {
        const Int2 neighbour = tile.position + side;
        if (SimulationExtensions::ContainsPoint(grid, neighbour)) mask = mask | grid.At(neighbour).color();
    }

    // A list may offer no colour that its neighbours lack; then the last draw stays.
    TileData pick;
    for (int draw = 0; draw < kMaxReplaceDraws; ++draw) {
        pick = GetRandomTile(BoardList());
        if (!Matches(pick.tileColor, mask)) break;
    }
    grid.At(tile.position) = SimulatedTile(pick, tile.position);
}

void SimulationSpawner::SpawnMissingTiles(SimulatedGrid& grid) {
    for (int x = 0; x < grid.Width(); ++x) {
        // From the top down: with a static tile at y 2 in a column of five, holes at 4 and 3 are
        // filled and those at 1 and 0 are left.
        for (int y = grid.Height() - 1; y >= 0; --y) {
            const SimulatedTile& tile = grid.At(x, y);
            if (tile.IsEmpty()) continue;
            if (tile.tileLife == 0) {
                grid.At(x, y) = CreateRandomTile({x, y});
            } else if (tile.Static()) {
                break;
            }
        }
    }
}

} // namespace varelon
