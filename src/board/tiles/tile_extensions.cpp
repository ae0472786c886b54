/*
 * Answers questions about tiles and their flag values, and reads, writes and copies the board
 * grid. The tile tests take a field from the tile and hand it to the flag matchers, while the
 * counting tests share one helper that walks a list of named values. The random pick draws on the
 * shared generator, the same one the shuffles use.
 */
#include "board/tiles/tile_extensions.h"

#include "platform/library/random.h"

#include <array>

namespace varelon {
namespace {

constexpr std::array kAllColors = {
    TileColor::None,   TileColor::Red,    TileColor::Black,     TileColor::Green,    TileColor::Purple,
    TileColor::Orange, TileColor::Yellow, TileColor::AllColors, TileColor::Obstacle, TileColor::All};

// Counts the values whose bits all lie in `within`. Zero passes that test for any input, which is
// why `nonzeroOnly` exists.
template <class E, std::size_t N>
int CountWithin(const std::array<E, N>& values, E within, bool nonzeroOnly) {
    int count = 0;
    for (const E value : values) {
        if (nonzeroOnly && value == E{}) continue;
        if ((value & within) == value) ++count;
    }
    return count;
}

} // namespace

bool TileExtensions::IsValid(const IPuzzleTile* tile) {
    return tile && !tile->IsEmpty() && !tile->IsBroken();
}

bool TileExtensions::IsType(const IPuzzleTile& tile, TileType type) {
    return IsTypeMatch(tile.SpecialType(), type);
}

bool TileExtensions::IsColor(const IPuzzleTile& tile, TileColor color) {
    return IsColorMatch(tile.Color(), color);
}

bool TileExtensions::HasDecorator(const IPuzzleTile& tile, TileDecoratorType type) {
    return HasAny(type, tile.DecoratorType());
}

// The equality covers zero: `None` shares no bit with itself, so `HasAny` alone would not match
// it. The other matchers test it for the same reason.
bool TileExtensions::IsColorMatch(TileColor a, TileColor b) {
    return a == b || HasAny(a, b);
}

bool TileExtensions::IsTypeMatch(TileType a, TileType b) {
    return a == b || HasAny(a, b);
}

bool TileExtensions::IsDecoratorMatch(TileDecoratorType a, TileDecoratorType b) {
    return a == b || HasAny(a, b);
}

bool TileExtensions::IsDecoratorMatch(GridDecoratorType a, GridDecoratorType b) {
    return a == b || HasAny(a, b);
}

// `RowClear` against `SpecialTile` leaves 4, which holds `Empty` and `RowClear`, so the result is
// 2. With no shared bit it is still 1.
int TileExtensions::GetTypeMatchCount(TileType tileType, TileType typeToMatch) {
    return CountWithin(kAllTileTypes, tileType & typeToMatch, false);
}

// `IceCream` is 32768 + 128, so `SpecialVariant`, `PlateObstacle` and `IceCream` itself lie within
// it, and that one kind already counts as multiple.
bool TileExtensions::IsMultiType(TileType tileType) {
    return CountWithin(kAllTileTypes, tileType, true) >= 2;
}

std::vector<TileType> TileExtensions::SplitMultiType(TileType tileType) {
    std::vector<TileType> kinds;
    for (const TileType kind : kAllTileTypes) {
        if (kind != TileType::Empty && (kind & tileType) == kind) kinds.push_back(kind);
    }
    return kinds;
}

bool TileExtensions::IsMultiColor(TileColor color) {
    return CountWithin(kAllColors, color, true) >= 2;
}

int TileExtensions::GridWidth(const TileGrid& grid) {
    return grid.Width();
}

int TileExtensions::GridHeight(const TileGrid& grid) {
    return grid.Height();
}

bool TileExtensions::ContainsPoint(const TileGrid& grid, Int2 cell) {
    return ContainsPoint(grid, cell.x, cell.y);
}

bool TileExtensions::ContainsPoint(const TileGrid& grid, int x, int y) {
    return x >= 0 && x < grid.Width() && y >= 0 && y < grid.Height();
}

IPuzzleTile* TileExtensions::TileAtPoint(const TileGrid& grid, Int2 cell) {
    return ContainsPoint(grid, cell) ? grid.At(cell) : nullptr;
}

void TileExtensions::SetTile(TileGrid& grid, Int2 cell, IPuzzleTile* tile) {
    grid.At(cell) = tile;
}

void TileExtensions::SetTile(TileGrid& grid, int x, int y, IPuzzleTile* tile) {
    grid.At(x, y) = tile;
}

TileGrid TileExtensions::CloneGrid(const TileGrid& grid) {
    return grid;
}

// The grid must be at least as large as the clone, since cells are written unchecked. Empty and
// broken tiles are copied but keep their old position.
void TileExtensions::ApplyClone(TileGrid& grid, const TileGrid& clone) {
    for (int x = 0; x < clone.Width(); ++x) {
        for (int y = 0; y < clone.Height(); ++y) {
            IPuzzleTile* tile = clone.At(x, y);
            grid.At(x, y) = tile;
            if (IsValid(tile)) tile->SetPosition({x, y});
        }
    }
}

TileData TileExtensions::GetRandomTile(const std::vector<WeightedTileData>& list) {
    float total = 0;
    for (const WeightedTileData& entry : list) {
        total += entry.weight;
    }

    // With weights 1 and 3, a draw of 0.5 starts at 2: the first entry leaves 1, the second -2, so
    // the second is picked.
    auto remaining = static_cast<float>(SharedRandom().NextDouble() * total);
    for (const WeightedTileData& entry : list) {
        remaining -= entry.weight;
        if (remaining <= 0) return entry.tileData;
    }
    // Reached for an empty list, or if float rounding leaves a little over after the last entry.
    return {};
}

} // namespace varelon
