/*
 * Finds the swaps that a player could make and values them by playing each on a copy of the grid.
 * A table of swap patterns is tested at every valid tile, and a pattern that fits becomes a hint,
 * which the simulator swaps, clears and drops until no match is left, adding up the score. Pairs
 * of specials that combine are valued from their kinds alone, without a simulation. All hints
 * gather in one list, which a scan empties first and which also serves to turn down repeats.
 */
#include "board/hints/tile_hint_finder.h"

#include "board/scoring/tile_score_utils.h"
#include "board/specials/special_clears.h"
#include "board/workers/tile_matcher.h"
#include "board/workers/tile_spawner.h"

#include <algorithm>

namespace varelon {
namespace {

using TileExtensions::IsValid;

// Both cells of a swap must pass this, the tile that completes the match and the one it trades
// places with.
bool Movable(const IPuzzleTile* tile) {
    return IsValid(tile) && !tile->Static();
}

// Gives a hint its value when the simulation scores nothing.
int SumOfTypes(const TileMatch& match) {
    int sum = 0;
    for (const IPuzzleTile* tile : match.Tiles) {
        sum += ToUnderlying(tile->SpecialType());
    }
    return sum;
}

// Offsets are relative to an anchor at (0, 0), which in every row is either a fixed cell or the
// moving tile's present cell, so the anchor's colour is the colour of the match. `target` is where
// the moving tile stands and `origin` is the cell it enters: with fixed cells (0, 0) and (2, 0), a
// tile at (1, 1) steps down into (1, 0) and completes three in a line.
std::vector<TileSwapMatrix> BuildMatrices() {
    struct Row {
        std::vector<Int2> fixed;
        Int2 target;
        Int2 origin;
    };
    // Larger matches come first, so that at one anchor a pattern that is merely part of a bigger
    // one finds the bigger hint already listed and is skipped. `kGroupSizes` cuts this table by
    // position, so a row added, moved or removed must be reflected there.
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

// The box grows over every cell that the pattern reads, including both swap cells, so one bounds
// test covers them all.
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

// Two opposite corners are enough, because the pattern's cells all lie between them. A horizontal
// five whose moving tile stands above has its far corner at (4, 1), so on a grid 8 wide the
// anchor's x can be 3 at most.
bool TileSwapMatrix::TestBoundaries(const TileGrid& grid, Int2 anchor) const {
    return TileExtensions::ContainsPoint(grid, anchor + min) &&
           TileExtensions::ContainsPoint(grid, anchor + max);
}

std::optional<TileMatch> TileSwapMatrix::CollectMatch(const TileGrid& grid, Int2 anchor) const {
    // This test comes first because the reads below rely on it to stay inside the grid.
    if (!TestBoundaries(grid, anchor)) return std::nullopt;
    // The tile pushed out of the entered cell may have any colour, but it must be able to move,
    // since a swap shifts both.
    if (!Movable(grid.At(anchor + swapOrigin))) return std::nullopt;

    IPuzzleTile* moving = grid.At(anchor + swapTarget);
    if (!Movable(moving)) return std::nullopt;

    const IPuzzleTile* anchorTile = grid.At(anchor);
    // The Obstacle flag is masked out so that it takes no part in the colour comparison. A missing
    // anchor tile gives None, which fits no pattern.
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

namespace {

// The groups lie in the table in this order and with these sizes.
constexpr std::size_t kGroupSizes[] = {4, 8, 4, 12, 8, 16};

// The groups are cut once, on the first call, and live as long as the program. Match5Box, for
// instance, is group 3: it skips 4 + 8 + 4 = 16 rows and takes the next 12.
const std::vector<TileSwapMatrix>& Group(std::size_t index) {
    static const std::vector<std::vector<TileSwapMatrix>> kGroups = [] {
        const std::vector<TileSwapMatrix>& all = TileHintMatrices::AllMatrices();
        std::vector<std::vector<TileSwapMatrix>> groups;
        auto first = all.begin();
        // The sizes must add up to the table's 52 rows. A larger sum would run the iterator past
        // the end, and a smaller one would leave rows out of the groups.
        for (const std::size_t size : kGroupSizes) {
            groups.emplace_back(first, first + static_cast<std::ptrdiff_t>(size));
            first += static_cast<std::ptrdiff_t>(size);
        }
        return groups;
    }();
    return kGroups[index];
}

} // namespace

const std::vector<TileSwapMatrix>& TileHintMatrices::AllMatrices() {
    static const std::vector<TileSwapMatrix> kMatrices = BuildMatrices();
    return kMatrices;
}

const std::vector<TileSwapMatrix>& TileHintMatrices::Match7() {
    return Group(0);
}

const std::vector<TileSwapMatrix>& TileHintMatrices::Match6() {
    return Group(1);
}

const std::vector<TileSwapMatrix>& TileHintMatrices::Match5Line() {
    return Group(2);
}

const std::vector<TileSwapMatrix>& TileHintMatrices::Match5Box() {
    return Group(3);
}

const std::vector<TileSwapMatrix>& TileHintMatrices::Match4() {
    return Group(4);
}

const std::vector<TileSwapMatrix>& TileHintMatrices::Match3() {
    return Group(5);
}

void HintSimulator::CreateNewGrid(int width, int height) {
    simulated = TileGrid(width, height);
}

// Only pointers are copied, so the simulation can move and empty cells while the live grid keeps
// its layout.
void HintSimulator::SetGrid(const TileGrid& grid) {
    if (simulated.Width() != grid.Width() || simulated.Height() != grid.Height())
        CreateNewGrid(grid.Width(), grid.Height());
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            simulated.At(x, y) = grid.At(x, y);
        }
    }
}

// The copy is left swapped and cleared, so SetGrid must run again before the next hint is valued.
int HintSimulator::CalculateHintValue(const MatchHint& hint) {
    mover.SwapTiles(simulated, hint.swapTarget, hint.swapDestination);
    return CalculateCascadeValue();
}

// Repeats matching, clearing and falling until a pass finds no match. The first pass scores with a
// chain count of 1 and a follow-up set off by the falls with 2, then 3, and so on.
int HintSimulator::CalculateCascadeValue() {
    chainCount = 1;
    cascadeValue = 0;
    while (true) {
        // The grid has changed since the last pass, so matches cached from it would be out of
        // date.
        matcher.ClearMatchCache();
        const bool found = FindAndRemoveMatches();
        DropTilesInSimulation();
        if (!found) break;
        ++chainCount;
    }
    // The matcher is held by reference and may serve others, who must not be given matches found
    // on the copy.
    matcher.ClearMatchCache();
    return cascadeValue;
}

// All matches are collected before the first tile goes, so removing one match cannot break up
// another. A tile that two of them share is scored once, since it is no longer in the copy the
// second time.
bool HintSimulator::FindAndRemoveMatches() {
    const std::vector<TileMatch> matches = matcher.FindMatchesInGrid(simulated);
    for (const TileMatch& match : matches) {
        RemoveTilesInMatch(match);
    }
    return !matches.empty();
}

void HintSimulator::DropTilesInSimulation() {
    mover.SimulateDropTiles(simulated);
}

void HintSimulator::RemoveTilesInMatch(const TileMatch& match) {
    for (IPuzzleTile* tile : match.Tiles) {
        RemoveTileFromSimulation(*tile, &match);
    }
}

// The tile is looked up by its address because the simulation moves only the copy's pointers. One
// that is already gone returns early and adds nothing.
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

    // A tile hit by a line or box clear belongs to no match, so it is scored as a match of one.
    const TileMatch alone(tile, {-1, -1}, TileType::Basic, 0);
    cascadeValue +=
        static_cast<int>(TileScoreUtils::CalculateRawScore(tile, match ? *match : alone, chainCount));
    // The cell must be emptied before the special goes off, as this is what ends the recursion.
    // Two row clears in the same row would otherwise set each other off without end.
    simulated.At(*cell) = nullptr;
    if (ToUnderlying(tile.SpecialType()) > 1) RemoveSpecialTileFromSimulation(tile.SpecialType(), *cell);
}

// Any other kind ends in the default: it is removed and scored itself but takes no further tiles
// along.
void HintSimulator::RemoveSpecialTileFromSimulation(TileType type, Int2 cell) {
    switch (type) {
    case TileType::ColumnClear:
        RemoveAllTilesInColumn(cell.x);
        break;
    case TileType::RowClear:
        RemoveAllTilesInRow(cell.y);
        break;
    case TileType::CrossClear:
        RemoveAllTilesInColumn(cell.x);
        RemoveAllTilesInRow(cell.y);
        break;
    case TileType::BoxClear:
        RemoveTilesInBox(cell);
        break;
    default:
        break;
    }
}

void HintSimulator::RemoveValidTileAt(int x, int y) {
    if (IPuzzleTile* tile = simulated.At(x, y); IsValid(tile)) RemoveTileFromSimulation(*tile, nullptr);
}

void HintSimulator::RemoveAllTilesInRow(int y) {
    for (int x = 0; x < simulated.Width(); ++x) {
        RemoveValidTileAt(x, y);
    }
}

void HintSimulator::RemoveAllTilesInColumn(int x) {
    for (int y = 0; y < simulated.Height(); ++y) {
        RemoveValidTileAt(x, y);
    }
}

// Covers the 3 by 3 block around the cell, clipped at the edges: around (0, 0) only x and y of 0
// and 1 remain.
void HintSimulator::RemoveTilesInBox(Int2 cell) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (TileExtensions::ContainsPoint(simulated, cell.x + dx, cell.y + dy))
                RemoveValidTileAt(cell.x + dx, cell.y + dy);
        }
    }
}

namespace {

// A null cell does not count as fixed. Null is free space to fall into, while an empty or static
// tile is an object that stays where it is.
bool Fixed(const IPuzzleTile* tile) {
    return tile && (tile->IsEmpty() || tile->Static());
}

} // namespace

void TileMoveSimulator::SwapTiles(TileGrid& grid, Int2 a, Int2 b) const {
    std::swap(grid.At(a), grid.At(b));
}

Int2 TileMoveSimulator::DropFromPosition(const TileGrid& grid, Int2 cell) const {
    // The copy falls as the board does: free cells below, up to the first static tile.
    return TileMover::DropFromPosition(grid, cell);
}

// Each column is walked upwards, so a tile falls after those below it have landed: with y = 0 free
// and tiles at 1 and 2, the first lands on 0 and the next on 1. Broken tiles leave the copy on the
// way and make room for those above.
void TileMoveSimulator::ResolveDropsFirstPass(TileGrid& grid) const {
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            IPuzzleTile* tile = grid.At(x, y);
            if (!tile || Fixed(tile)) continue;
            if (tile->IsBroken()) {
                grid.At(x, y) = nullptr;
                continue;
            }
            const Int2 landing = DropFromPosition(grid, {x, y});
            // Without this test, a tile whose landing is its own cell would be written there and
            // then erased by the second assignment.
            if (landing.y < y) {
                grid.At(landing) = tile;
                grid.At(x, y) = nullptr;
            }
        }
    }
}

// A tile slides into a free cell one row down, trying the lower x first, and falls on from there.
// The pass stops after the first column where something slid and lets the whole grid settle, so
// the next call judges the other columns by the new layout.
bool TileMoveSimulator::ResolveDropsSecondPass(TileGrid& grid) const {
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
                grid.At(DropFromPosition(grid, target)) = tile;
                grid.At(x, y) = nullptr;
                slid = true;
                break;
            }
        }
        if (slid) {
            ResolveDropsFirstPass(grid);
            return true;
        }
    }
    return false;
}

void TileMoveSimulator::SimulateDropTiles(TileGrid& grid) const {
    ResolveDropsFirstPass(grid);
    // The loop runs out because each slide takes a tile at least one row down and nothing new
    // spawns.
    while (ResolveDropsSecondPass(grid)) {
    }
}

void TileHintFinder::ScanForHints(const TileGrid& grid) {
    // The list owns its hints, so pointers and references taken from an earlier scan are no longer
    // valid after this.
    ClearCache();
    FindAllHints(grid);
}

void TileHintFinder::ScanForSpecialHints(const TileGrid& grid) {
    ClearCache();
    FindSpecialHints(grid);
}

// Appends without clearing, which is left to the caller. Swaps are listed before special pairs, so
// a pair already contained in a listed match is not added.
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

// The test works one way: it asks whether a listed match contains the new one, so a bigger match
// found after a smaller one is still added.
bool TileHintFinder::AlreadyContainsMatch(const TileMatch& match) const {
    return std::ranges::any_of(
        matchHints, [&match](const MatchHint& hint) { return hint.potentialMatch.Contains(match); });
}

void TileHintFinder::AddMatchesForTile(const TileGrid& grid, Int2 anchor) {
    for (const TileSwapMatrix& pattern : TileHintMatrices::AllMatrices()) {
        std::optional<TileMatch> match = pattern.CollectMatch(grid, anchor);
        if (!match || AlreadyContainsMatch(*match)) continue;

        // The hint names its cells the other way round from the pattern: `swapTarget` is the cell
        // entered and `swapDestination` the one the moving tile comes from. With the anchor at (3,
        // 2), pattern target (1, 1) and origin (1, 0), they become (4, 2) and (4, 3).
        MatchHint hint{.swapTarget = anchor + pattern.swapOrigin,
                       .swapDestination = anchor + pattern.swapTarget,
                       .potentialMatch = std::move(*match)};
        hint.MatchValue = SumOfTypes(hint.potentialMatch);

        // The previous simulation used up the copy, so every hint starts from a fresh one.
        simulator.SetGrid(grid);
        // The sum of types set above stands when the simulated score is not positive.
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
        // A pair comes up twice, once from each of its tiles, and this keeps the first.
        if (AlreadyContainsMatch(pair)) continue;

        const TileType kinds = tile->SpecialType() | neighbour->SpecialType();
        // Combining two equal kinds with OR keeps just one of them, so the value is doubled to
        // make up for it. If two single-bit kinds were worth 4 and 8, the pair would give 12, and
        // two of the kind worth 4 would give 4 * 2 = 8.
        const int value = ToUnderlying(kinds) * (TileExtensions::IsMultiType(kinds) ? 1 : 2);
        matchHints.push_back({.swapTarget = anchor,
                              .swapDestination = cell,
                              .potentialMatch = std::move(pair),
                              .MatchValue = value,
                              .IsSpecial = true});
    }
}

} // namespace varelon
