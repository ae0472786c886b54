/*
 * Tests which tiles and cells an ability may strike, sends the board its transform requests, and
 * offers the same kind of tests and edits for simulated cells. A live change goes out as a message
 * whose predicate finds the tile on the board, while the simulated helpers write straight into the
 * grid they are given. Nothing is kept between calls.
 */
#include "battle/enemy/abilities/ability_board.h"

#include "board/grid/puzzle_grid.h"
#include "board/requests/tile_requests.h"
#include "board/tiles/tile_extensions.h"

#include <algorithm>

namespace varelon {

bool AbilityBoard::IsValid(const IPuzzleTile* tile) {
    return TileExtensions::IsValid(tile);
}

bool AbilityBoard::IsBasic(const IPuzzleTile* tile) {
    return IsValid(tile) && TileExtensions::IsType(*tile, TileType::Basic);
}

bool AbilityBoard::IsJailed(const IPuzzleTile& tile) {
    return TileExtensions::HasDecorator(tile, TileDecoratorType::Jail);
}

bool AbilityBoard::IsSpecial(const IPuzzleTile& tile) {
    return HasAny(tile.SpecialType(), TileType::SpecialTile);
}

std::vector<IPuzzleTile*> AbilityBoard::Query(const PuzzleGrid& grid,
                                              const std::function<bool(const IPuzzleTile&)>& select) {
    return grid.QueryGrid([&select](IPuzzleTile* tile) { return tile && select(*tile); });
}

void AbilityBoard::TransformTile(const TileHandle& tile, TileData data, const SoundGroup& sound, bool force) {
    // A handle without a tile sends no request, so callers may pass targets that vanished while a
    // projectile was flying.
    if (!tile.Get()) return;
    TileTransformMessage::SendImmediate(
        data, [tile](const IPuzzleTile& candidate) { return tile.Is(&candidate); }, nullptr, sound, force);
}

void AbilityBoard::TransformAt(Int2 cell, TileData data, const SoundGroup& sound, bool force) {
    TileTransformMessage::SendImmediate(
        data, [cell](const IPuzzleTile& candidate) { return candidate.Position() == cell; }, nullptr, sound,
        force);
}

bool AbilityBoard::IsLive(const SimulatedTile& tile) {
    return !tile.IsEmpty() && !tile.IsBroken();
}

std::vector<Int2> AbilityBoard::Cells(const SimulatedGrid& grid,
                                      const std::function<bool(const SimulatedTile&)>& select) {
    std::vector<Int2> cells;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            const SimulatedTile& tile = grid.At(x, y);
            // Liveness is tested first, so `select` never sees an empty or broken cell.
            if (IsLive(tile) && select(tile)) cells.push_back({x, y});
        }
    }
    return cells;
}

void AbilityBoard::Become(SimulatedGrid& grid, Int2 cell, TileData data) {
    SimulatedTile& tile = grid.At(cell);
    // The assignment below replaces the whole simulated tile, so the score is taken out first and
    // put back after it.
    const std::uint32_t score = tile.scoreValue;
    tile = SimulatedTile(data, cell);
    tile.scoreValue = score;
}

void AbilityBoard::JailCell(SimulatedGrid& grid, Int2 cell, std::uint8_t life) {
    SimulatedTile& tile = grid.At(cell);
    tile.tileData.decorator = TileDecoratorType::Jail;
    // A life of 0 is raised to 1, so the jail never starts with no life; 3 stays 3.
    tile.decoratorLife = std::max<std::uint8_t>(life, 1);
    if (tile.tileLife == 0) tile.tileLife = 1;
}

} // namespace varelon
