#include "board/hints/tile_hint_finder.h"

#include "board/scoring/tile_score_utils.h"
#include "board/specials/special_clears.h"
#include "board/workers/tile_matcher.h"

#include <algorithm>

namespace varelon {
namespace {

using TileExtensions::IsValid;

bool Movable(const IPuzzleTile* tile) {
    return IsValid(tile) && !tile->Static();
}

int SumOfTypes(const TileMatch& match) {
    int sum = 0;
    for (const IPuzzleTile* tile : match.Tiles) {
        sum += ToUnderlying(tile->SpecialType());
    }
    return sum;
}

std::vector<TileSwapMatrix> BuildMatrices() {
    struct Row {
        std::vector<Int2> fixed;
        Int2 target;
        Int2 origin;
    };
    const Row rows[] = {
        // Seven
        {{{-2, 1}, {-1, 1}, {1, 1}, {2, 1}, {0, 2}, {0, 3}}, {0, 0}, {0, 1}},
        {{{0, 0}, {0, 1}, {-2, 2}, {-1, 2}, {1, 2}, {2, 2}}, {0, 3}, {0, 2}},
        {{{0, 0}, {0, 1}, {1, 2}, {2, 2}, {0, 3}, {0, 4}}, {-1, 2}, {0, 2}},
        {{{0, 0}, {0, 1}, {-2, 2}, {-1, 2}, {0, 3}, {0, 4}}, {1, 2}, {0, 2}},
        // Six
        {{{0, 0}, {0, 1}, {-1, 2}, {1, 2}, {2, 2}}, {0, 3}, {0, 2}},
        {{{0, 0}, {0, 1}, {1, 2}, {2, 2}, {0, 3}}, {-1, 2}, {0, 2}},
        {{{0, 0}, {0, 1}, {-2, 2}, {-1, 2}, {1, 2}}, {0, 3}, {0, 2}},
        {{{0, 0}, {0, 1}, {-2, 2}, {-1, 2}, {0, 3}}, {1, 2}, {0, 2}},
        {{{-1, 1}, {1, 1}, {2, 1}, {0, 2}, {0, 3}}, {0, 0}, {0, 1}},
        {{{0, 0}, {1, 1}, {2, 1}, {0, 2}, {0, 3}}, {-1, 1}, {0, 1}},
        {{{-2, 1}, {-1, 1}, {1, 1}, {0, 2}, {0, 3}}, {0, 0}, {0, 1}},
        {{{0, 0}, {-2, 1}, {-1, 1}, {0, 2}, {0, 3}}, {1, 1}, {0, 1}},
        // Five in a line
        {{{0, 0}, {1, 0}, {3, 0}, {4, 0}}, {2, 1}, {2, 0}},
        {{{0, 0}, {1, 0}, {3, 0}, {4, 0}}, {2, -1}, {2, 0}},
        {{{0, 0}, {0, 1}, {0, 3}, {0, 4}}, {1, 2}, {0, 2}},
        {{{0, 0}, {0, 1}, {0, 3}, {0, 4}}, {-1, 2}, {0, 2}},
        // Five in an L or a T
        {{{0, 0}, {0, 1}, {1, 2}, {2, 2}}, {-1, 2}, {0, 2}},
        {{{0, 0}, {0, 1}, {1, 2}, {2, 2}}, {0, 3}, {0, 2}},
        {{{-1, 1}, {1, 1}, {0, 2}, {0, 3}}, {0, 0}, {0, 1}},
        {{{0, 0}, {0, 1}, {-2, 2}, {-1, 2}}, {1, 2}, {0, 2}},
        {{{0, 0}, {0, 1}, {-2, 2}, {-1, 2}}, {0, 3}, {0, 2}},
        {{{0, 0}, {1, 0}, {2, 1}, {2, 2}}, {3, 0}, {2, 0}},
        {{{0, 0}, {1, 0}, {2, 1}, {2, 2}}, {2, -1}, {2, 0}},
        {{{2, 0}, {3, 0}, {1, 1}, {1, 2}}, {0, 0}, {1, 0}},
        {{{1, 1}, {2, 1}, {0, 2}, {0, 3}}, {0, 0}, {0, 1}},
        {{{0, 0}, {0, 1}, {-1, 2}, {1, 2}}, {0, 3}, {0, 2}},
        {{{0, 0}, {1, 0}, {2, 1}, {2, -1}}, {3, 0}, {2, 0}},
        {{{1, -1}, {2, 0}, {3, 0}, {1, 1}}, {0, 0}, {1, 0}},
        // Four
        {{{0, 0}, {2, 0}, {3, 0}}, {1, -1}, {1, 0}},
        {{{0, 0}, {2, 0}, {3, 0}}, {1, 1}, {1, 0}},
        {{{0, 0}, {1, 0}, {3, 0}}, {2, 1}, {2, 0}},
        {{{0, 0}, {1, 0}, {3, 0}}, {2, -1}, {2, 0}},
        {{{0, 0}, {0, 2}, {0, 3}}, {1, 1}, {0, 1}},
        {{{0, 0}, {0, 2}, {0, 3}}, {-1, 1}, {0, 1}},
        {{{0, 0}, {0, 1}, {0, 3}}, {1, 2}, {0, 2}},
        {{{0, 0}, {0, 1}, {0, 3}}, {-1, 2}, {0, 2}},
        // Three
        {{{0, 0}, {2, 0}}, {1, 1}, {1, 0}},
        {{{0, 0}, {2, 0}}, {1, -1}, {1, 0}},
        {{{0, 0}, {1, 0}}, {2, 1}, {2, 0}},
        {{{0, 0}, {1, 0}}, {2, -1}, {2, 0}},
        {{{0, 0}, {1, 0}}, {3, 0}, {2, 0}},
        {{{2, 0}, {3, 0}}, {0, 0}, {1, 0}},
        {{{1, 1}, {2, 1}}, {0, 0}, {0, 1}},
        {{{1, -1}, {2, -1}}, {0, 0}, {0, -1}},
        {{{0, 0}, {0, 2}}, {-1, 1}, {0, 1}},
        {{{0, 0}, {0, 2}}, {1, 1}, {0, 1}},
        {{{0, 0}, {0, 1}}, {-1, 2}, {0, 2}},
        {{{0, 0}, {0, 1}}, {1, 2}, {0, 2}},
        {{{1, 1}, {1, 2}}, {0, 0}, {1, 0}},
        {{{-1, 1}, {-1, 2}}, {0, 0}, {-1, 0}},
        {{{0, 0}, {0, 1}}, {0, 3}, {0, 2}},
        {{{0, 2}, {0, 3}}, {0, 0}, {0, 1}},
    };

    std::vector<TileSwapMatrix> matrices;
    for (const Row& row : rows) {
        matrices.emplace_back(row.fixed, row.target, row.origin);
    }
    return matrices;
}

} // namespace

TileSwapMatrix::TileSwapMatrix(std::vector<Int2> fixed, Int2 target, Int2 origin)
    : adjacencyMatrix(std::move(fixed)), swapTarget(target), swapOrigin(origin) {
    for (const Int2 cell : adjacencyMatrix) {
        Encapsulate(cell);
    }
    Encapsulate(swapTarget);
    Encapsulate(swapOrigin);
}

void TileSwapMatrix::Encapsulate(Int2 cell) {
    min = Int2::Min(min, cell);
    max = Int2::Max(max, cell);
}

bool TileSwapMatrix::TestBoundaries(const TileGrid& grid, Int2 anchor) const {
    return TileExtensions::ContainsPoint(grid, anchor + min) &&
           TileExtensions::ContainsPoint(grid, anchor + max);
}

std::optional<TileMatch> TileSwapMatrix::CollectMatch(const TileGrid& grid, Int2 anchor) const {
    if (!TestBoundaries(grid, anchor)) return std::nullopt;
    if (!Movable(grid.At(anchor + swapOrigin))) return std::nullopt;

    IPuzzleTile* moving = grid.At(anchor + swapTarget);
    if (!Movable(moving)) return std::nullopt;

    const IPuzzleTile* anchorTile = grid.At(anchor);
    const TileColor color = anchorTile ? anchorTile->Color() & ~TileColor::Obstacle : TileColor::None;
    if (color == TileColor::None || !TileExtensions::IsColor(*moving, color)) return std::nullopt;

    std::vector<IPuzzleTile*> tiles{moving};
    for (const Int2 offset : adjacencyMatrix) {
        IPuzzleTile* fixed = grid.At(anchor + offset);
        if (!IsValid(fixed) || !TileExtensions::IsColor(*fixed, color)) return std::nullopt;
        tiles.push_back(fixed);
    }
    return TileMatch(std::move(tiles), -1, -1, TileType::Basic, 0);
}

const std::vector<TileSwapMatrix>& TileHintMatrices::AllMatrices() {
    static const std::vector<TileSwapMatrix> kMatrices = BuildMatrices();
    return kMatrices;
}

void HintSimulator::SetGrid(const TileGrid& grid) {
    simulated = grid;
}

int HintSimulator::CalculateHintValue(const MatchHint& hint) {
    std::swap(simulated.At(hint.swapTarget), simulated.At(hint.swapDestination));
    return CalculateCascadeValue();
}

int HintSimulator::CalculateCascadeValue() {
    chainCount = 1;
    cascadeValue = 0;
    while (true) {
        matcher.ClearMatchCache();
        const bool found = FindAndRemoveMatches();
        SimulateDropTiles(simulated);
        if (!found) break;
        ++chainCount;
    }
    matcher.ClearMatchCache();
    return cascadeValue;
}

bool HintSimulator::FindAndRemoveMatches() {
    const std::vector<TileMatch> matches = matcher.FindMatchesInGrid(simulated);
    for (const TileMatch& match : matches) {
        for (IPuzzleTile* tile : match.Tiles) {
            RemoveTileFromSimulation(*tile, &match);
        }
    }
    return !matches.empty();
}

void HintSimulator::RemoveTileFromSimulation(IPuzzleTile& tile, const TileMatch* match) {
    std::optional<Int2> cell;
    for (int x = 0; x < simulated.Width() && !cell; ++x) {
        for (int y = 0; y < simulated.Height(); ++y) {
            if (simulated.At(x, y) == &tile) {
                cell = Int2{x, y};
                break;
            }
        }
    }
    if (!cell) return;

    const TileMatch alone(tile, {-1, -1}, TileType::Basic, 0);
    cascadeValue +=
        static_cast<int>(TileScoreUtils::CalculateRawScore(tile, match ? *match : alone, chainCount));
    simulated.At(*cell) = nullptr;
    if (ToUnderlying(tile.SpecialType()) > 1) RemoveSpecialTileFromSimulation(tile.SpecialType(), *cell);
}

void HintSimulator::RemoveSpecialTileFromSimulation(TileType type, Int2 cell) {
    const auto removeAt = [this](int x, int y) {
        if (IPuzzleTile* tile = simulated.At(x, y); IsValid(tile)) RemoveTileFromSimulation(*tile, nullptr);
    };
    const auto column = [&] {
        for (int y = 0; y < simulated.Height(); ++y)
            removeAt(cell.x, y);
    };
    const auto row = [&] {
        for (int x = 0; x < simulated.Width(); ++x)
            removeAt(x, cell.y);
    };

    switch (type) {
    case TileType::ColumnClear:
        column();
        break;
    case TileType::RowClear:
        row();
        break;
    case TileType::CrossClear:
        column();
        row();
        break;
    case TileType::BoxClear:
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (TileExtensions::ContainsPoint(simulated, cell.x + dx, cell.y + dy))
                    removeAt(cell.x + dx, cell.y + dy);
            }
        }
        break;
    default:
        break;
    }
}

namespace {

bool Fixed(const IPuzzleTile* tile) {
    return tile && (tile->IsEmpty() || tile->Static());
}

Int2 SimulatedDrop(const TileGrid& grid, Int2 cell) {
    if (cell.y < 0) return cell;
    Int2 landing = cell;
    for (int y = cell.y; y >= 0; --y) {
        const IPuzzleTile* tile = grid.At(cell.x, y);
        if (tile && tile->Static()) break;
        if (!tile) landing = {cell.x, y};
    }
    return landing;
}

void SimulatedFirstPass(TileGrid& grid) {
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            IPuzzleTile* tile = grid.At(x, y);
            if (!tile || Fixed(tile)) continue;
            if (tile->IsBroken()) {
                grid.At(x, y) = nullptr;
                continue;
            }
            const Int2 landing = SimulatedDrop(grid, {x, y});
            if (landing.y < y) {
                grid.At(landing) = tile;
                grid.At(x, y) = nullptr;
            }
        }
    }
}

bool SimulatedSecondPass(TileGrid& grid) {
    for (int x = 0; x < grid.Width(); ++x) {
        bool slid = false;
        for (int y = 0; y < grid.Height(); ++y) {
            IPuzzleTile* tile = grid.At(x, y);
            if (!tile || Fixed(tile)) continue;
            if (tile->IsBroken()) {
                grid.At(x, y) = nullptr;
                continue;
            }
            for (const int dx : {-1, 1}) {
                const Int2 target{x + dx, y - 1};
                if (!TileExtensions::ContainsPoint(grid, target) || grid.At(target)) continue;
                grid.At(SimulatedDrop(grid, target)) = tile;
                grid.At(x, y) = nullptr;
                slid = true;
                break;
            }
        }
        if (slid) {
            SimulatedFirstPass(grid);
            return true;
        }
    }
    return false;
}

} // namespace

void HintSimulator::SimulateDropTiles(TileGrid& grid) {
    SimulatedFirstPass(grid);
    while (SimulatedSecondPass(grid)) {
    }
}

void TileHintFinder::ScanForHints(const TileGrid& grid) {
    ClearCache();
    FindAllHints(grid);
}

void TileHintFinder::ScanForSpecialHints(const TileGrid& grid) {
    ClearCache();
    FindSpecialHints(grid);
}

void TileHintFinder::FindAllHints(const TileGrid& grid) {
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (IsValid(grid.At(x, y))) AddMatchesForTile(grid, {x, y});
        }
    }
    FindSpecialHints(grid);
}

void TileHintFinder::FindSpecialHints(const TileGrid& grid) {
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (IsValid(grid.At(x, y))) AddSpecialHints(grid, {x, y});
        }
    }
}

bool TileHintFinder::AlreadyContainsMatch(const TileMatch& match) const {
    return std::ranges::any_of(
        matchHints, [&match](const MatchHint& hint) { return hint.potentialMatch.Contains(match); });
}

void TileHintFinder::AddMatchesForTile(const TileGrid& grid, Int2 anchor) {
    for (const TileSwapMatrix& pattern : TileHintMatrices::AllMatrices()) {
        std::optional<TileMatch> match = pattern.CollectMatch(grid, anchor);
        if (!match || AlreadyContainsMatch(*match)) continue;

        MatchHint hint{.swapTarget = anchor + pattern.swapOrigin,
                       .swapDestination = anchor + pattern.swapTarget,
                       .potentialMatch = std::move(*match)};
        hint.MatchValue = SumOfTypes(hint.potentialMatch);

        simulator.SetGrid(grid);
        if (const int value = simulator.CalculateHintValue(hint); value > 0) hint.MatchValue = value;
        matchHints.push_back(std::move(hint));
    }
}

void TileHintFinder::AddSpecialHints(const TileGrid& grid, Int2 anchor) {
    IPuzzleTile* tile = grid.At(anchor);
    if (!Movable(tile)) return;

    for (const Int2 direction : {Int2{0, 1}, Int2{1, 0}, Int2{0, -1}, Int2{-1, 0}}) {
        const Int2 cell = anchor + direction;
        IPuzzleTile* neighbour = TileExtensions::TileAtPoint(grid, cell);
        if (!Movable(neighbour) || !SpecialTileMessages::HasSpecialCombination(*tile, *neighbour)) continue;

        TileMatch pair({tile, neighbour}, -1, -1, TileType::Basic, 0);
        if (AlreadyContainsMatch(pair)) continue;

        const TileType kinds = tile->SpecialType() | neighbour->SpecialType();
        const int value = ToUnderlying(kinds) * (TileExtensions::IsMultiType(kinds) ? 1 : 2);
        matchHints.push_back({.swapTarget = anchor,
                              .swapDestination = cell,
                              .potentialMatch = std::move(pair),
                              .MatchValue = value,
                              .IsSpecial = true});
    }
}

} // namespace varelon
