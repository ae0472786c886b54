/*
 * Finds the swaps that would make a match on a simulated board, values each by playing it out on a
 * private copy, and picks one for the level's goals. A search first lays the swap patterns flat
 * for the board's size, then tests them cell by cell or, on small boards of single-colour tiles,
 * for whole colours at once with bit masks. Each hint found then goes through the copy, which
 * swaps, removes matches and lets tiles fall for up to three steps, adding up score and noting
 * what broke. Cells are numbered by column, x * height + y, in the lists, masks and offsets alike,
 * so these must change together. Initialize has to run before a search, and the hints stay in a
 * cache that the next search empties.
 */
#include "simulator/run/simulation_hint_finder.h"

#include "board/hints/tile_hint_finder.h"
#include "simulator/rules/simulation_matcher.h"
#include "simulator/rules/simulation_mover.h"
#include "simulator/run/simulation_goals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace varelon {

namespace {

// Both tests count: a cell can hold a tile that is not empty and yet has no life left, and such a
// tile neither matches, swaps nor breaks.
bool IsLive(const SimulatedTile& tile) {
    return !tile.IsEmpty() && tile.tileLife != 0;
}

/// Calls `visit` with each cell of the mask, lowest first.
template <class Visit>
void ForEachCell(unsigned __int128 mask, Visit visit) {
    // The bit count works on 64 bits, so the mask is taken in two halves; bit 3 of the upper half
    // is visited as cell 67. `bits & (bits - 1)` drops the lowest set bit, so the cost follows the
    // number of cells set and not the size of the board.
    for (int half = 0; half < 2; ++half) {
        for (auto bits = static_cast<std::uint64_t>(mask >> (64 * half)); bits != 0; bits &= bits - 1)
            visit(64 * half + std::countr_zero(bits));
    }
}

} // namespace

namespace PuzzleSimulator {

HintSimulator::HintSimulator(const SimulationMover& mover, SimulationMatcher& matcher)
    : mover(mover), matcher(matcher) {}

// Plays the hint's swap on the copy and writes the result into `hint.hintValue`; the caller's grid
// and decorators are left as they were. The returned pair refers to this object's own lists, which
// the next call clears, so a caller has to copy them before it values another hint.
std::pair<const std::vector<SimulatedTile>&, const std::vector<SimulatedGridDecorator>&>
HintSimulator::SimulateHint(Hint& hint, const SimulatedGrid& grid,
                            const SimulatedGridDecorators& gridDecorators) {
    brokenTiles.Clear();
    // The hint's own tiles go in first and count as broken already: for a tile that is found in
    // this set, BreakTileExplicit returns at once, with no hit and no decorator noted.
    for (const SimulatedTile& tile : hint.match.tiles)
        brokenTiles.Add(tile);
    brokenDecorators.clear();
    CopySim(grid, gridDecorators);

    // The special pair that the swap might make is not valued.
    mover.SwapTiles(hint.swapOrigin, hint.swapDestination, simulated);
    hint.hintValue = CalculateCascadeValue();
    return {brokenTiles.Items(), brokenDecorators};
}

void HintSimulator::CopySim(const SimulatedGrid& grid, const SimulatedGridDecorators& gridDecorators) {
    simulated = grid;
    decorators = gridDecorators;
    // A board with dead cells may have gaps anywhere, so its first fall must cover all columns.
    // Without them, gaps can arise only in the columns that a step writes to.
    settledCopy =
        std::ranges::none_of(grid.Cells(), [](const SimulatedTile& tile) { return tile.tileLife == 0; });
}

// Steps count from 1, and the count goes into the score of each tile. The third step is still
// searched and scored, but nothing falls after it; a step that finds no match ends the loop early.
int HintSimulator::CalculateCascadeValue() {
    cascadeValue = 0;
    chainCount = 0;
    bool found = false;
    do {
        ++chainCount;
        // An empty range to begin with, first column past the end and end at 0, so the first write
        // sets both. Writes in columns 2 and 4 leave first 2 and end 5, the end being exclusive.
        changedFirst = simulated.Width();
        changedEnd = 0;
        found = FindAndRemoveMatches();
        // The copy falls only where it is searched again: after a step that removed something, up to the
        // third. What it holds after the last step is never read. Once settled, it falls and slides only
        // around the columns that the step changed.
        if (found && chainCount <= 2) {
            if (settledCopy) {
                mover.SimulateDropColumns(simulated, changedFirst, changedEnd);
            } else {
                mover.SimulateDropTiles(simulated);
            }
            // Set after either kind of fall: once the whole board has dropped, later steps need
            // only their changed columns.
            settledCopy = true;
        }
    } while (chainCount <= 2 && found);
    return cascadeValue;
}

// Changes to the copy during a step must go through here, or the column range misses them and
// tiles above the gap stay hanging.
void HintSimulator::WriteCell(const SimulatedTile& tile) {
    simulated.At(tile.position) = tile;
    changedFirst = std::min(changedFirst, tile.position.x);
    changedEnd = std::max(changedEnd, tile.position.x + 1);
}

bool HintSimulator::FindAndRemoveMatches() {
    // The removals below search nothing, so the matcher's own list stays as it is.
    const std::vector<Match>& matches = matcher.GetMatches(simulated);
    // The matches are a snapshot from before this step's removals. A special in one match may
    // clear cells that a later match still lists, so the removal looks at the board again and does
    // not rely on the listed tile.
    for (const Match& match : matches)
        RemoveTilesInMatch(match.tiles);
    return !matches.empty();
}

void HintSimulator::RemoveTilesInMatch(const std::vector<SimulatedTile>& tiles) {
    // Size and least value are taken once for the whole match, so that scoring a tile does not go
    // through the match again.
    const ScoredMatch match{static_cast<int>(tiles.size()), SimulationScoreKeeper::LeastValue(tiles)};
    for (const SimulatedTile& tile : tiles) {
        BreakTileExplicit(tile);
        // Runs whatever the hit did: a tile that outlived its hit, or was skipped as already
        // broken, still leaves the copy here and is scored with the match's size.
        RemoveTileFromSimulation(tile, match);
    }
}

// Hits one tile, whether from a match or from a special's blast. The tile joins the set before
// anything else happens, because breaking a special comes back here for the tiles in its reach;
// two specials in each other's row would otherwise set each other off without end.
void HintSimulator::BreakTileExplicit(const SimulatedTile& tile) {
    if (brokenTiles.Contains(tile)) return;
    brokenTiles.Add(tile);
    AddDecoratorsFromBreak(tile);
    // The hit falls on a local copy, as `tile` may refer to the very cell of the board that is
    // about to be overwritten.
    SimulatedTile hit = tile;
    if (hit.Break()) {
        // A tile broken outright is scored with a default ScoredMatch, not with the size of the
        // match it may stand in.
        RemoveTileFromSimulation(hit, ScoredMatch{});
    } else {
        WriteCell(hit);
    }
}

// Scores what the cell holds now, empties it, and then sets off the special that stood there. Type
// and score must be read before the write, and the write must come before the blast, so that the
// blast finds this cell already replaced.
void HintSimulator::RemoveTileFromSimulation(const SimulatedTile& tile, ScoredMatch match) {
    const SimulatedTile current = simulated.At(tile.position);
    const TileType type = current.type();
    cascadeValue += static_cast<int>(
        SimulationScoreKeeper::ScoreForTile(current, match.size, match.leastValue, chainCount));
    WriteCell(SimulatedTile(brokenData, tile.position));
    // Types with the values 0 and 1 have no blast; those above go to the switch, which ignores the
    // ones it does not name.
    if (ToUnderlying(type) > 1) RemoveSpecialTileFromSimulation(type, tile.position);
}

void HintSimulator::RemoveSpecialTileFromSimulation(TileType type, Int2 cell) {
    // Reads the cell afresh at each call, since an earlier tile of the same sweep may have been a
    // special that cleared it already.
    const auto breakAt = [this](int x, int y) {
        const SimulatedTile& tile = simulated.At(x, y);
        if (IsLive(tile)) BreakTileExplicit(tile);
    };
    const auto column = [&] {
        for (int y = 0; y < simulated.Height(); ++y)
            breakAt(cell.x, y);
    };
    const auto row = [&] {
        for (int x = 0; x < simulated.Width(); ++x)
            breakAt(x, cell.y);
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
                const Int2 at{cell.x + dx, cell.y + dy};
                // Rows and columns stay on the board by their loops, but the box can reach over
                // the edge: around (0, 0) only four of its nine cells exist.
                if (SimulationExtensions::ContainsPoint(simulated, at)) breakAt(at.x, at.y);
            }
        }
        break;
    default:
        break;
    }
}

// Notes the decorator under a broken tile, if the cell has one, as it stands after the hit: a life
// of 2 is recorded as 1, and a life of 0 stays 0. Only the first decorator listed for the cell is
// taken.
void HintSimulator::AddDecoratorsFromBreak(const SimulatedTile& tile) {
    const auto found =
        std::ranges::find(decorators.decorators, tile.position, &SimulatedGridDecorator::position);
    if (found == decorators.decorators.end()) return;
    SimulatedGridDecorator hit = *found;
    if (hit.life > 0) --hit.life;
    brokenDecorators.push_back(hit);
}

} // namespace PuzzleSimulator

// Takes over the copy used for valuing and sets up one strategy for each of the two goals. A goal
// without an objective counts as complete from the start, so GetBestHint leaves its strategy out.
void SimulationHintFinder::Initialize(std::unique_ptr<PuzzleSimulator::HintSimulator> scoringCopy,
                                      const PuzzleData& level, TileColor enemyTargetColor) {
    hintSim = std::move(scoringCopy);
    auto [primary, secondary] = SimulationStrategyFactory::CreateStrategy(level.puzzleGoal, enemyTargetColor);
    primaryStrategy = std::move(primary);
    secondaryStrategy = std::move(secondary);
    primaryComplete = level.puzzleGoal.primaryGoal.objective == PuzzleObjective::None;
    secondaryComplete = level.puzzleGoal.secondaryGoal.objective == PuzzleObjective::None;
}

std::vector<Hint>& SimulationHintFinder::GetHints(const SimulatedGrid& grid,
                                                  const SimulatedGridDecorators& gridDecorators) {
    // The search takes the last one's tile lists back before it starts the list afresh.
    FindAllHints(grid, gridDecorators);
    return hintCache;
}

// Turns each swap pattern into offsets in the flat cell numbering, with the range of anchors that
// keeps it on the board. Offsets depend on the height and ranges on both sides, so the work is
// redone only when the size changes.
void SimulationHintFinder::LayPatterns(const SimulatedGrid& grid) {
    if (flatWidth == grid.Width() && flatHeight == grid.Height()) return;
    flatWidth = grid.Width();
    flatHeight = grid.Height();
    flatPatterns.clear();
    patternOffsets.clear();
    // With a height of 8, the step {1, -2} becomes 6. A flat offset cannot tell when it leaves a
    // column: from cell 7, the step {0, 1} gives 8, which is the cell (1, 0). The anchor ranges
    // below rule such steps out.
    const auto offset = [this](Int2 cell) { return cell.x * flatHeight + cell.y; };
    for (const TileSwapMatrix& pattern : TileHintMatrices::AllMatrices()) {
        FlatPattern flat;
        flat.pattern = &pattern;
        // The lowest and highest anchor for which both ends of the pattern lie on the board. For
        // min.x -1 and max.x 2 on a board 7 wide, the anchor's x runs from 1 to 4.
        flat.loX = std::max(-pattern.min.x, -pattern.max.x);
        flat.hiX = std::min(flatWidth - 1 - pattern.min.x, flatWidth - 1 - pattern.max.x);
        flat.loY = std::max(-pattern.min.y, -pattern.max.y);
        flat.hiY = std::min(flatHeight - 1 - pattern.min.y, flatHeight - 1 - pattern.max.y);
        for (const Int2 cell : pattern.adjacencyMatrix)
            flat.adjacency.push_back(offset(cell));
        flat.target = offset(pattern.swapTarget);
        flat.origin = offset(pattern.swapOrigin);
        if (flatWidth * flatHeight <= kMaskCells) {
            for (int x = std::max(flat.loX, 0); x <= std::min(flat.hiX, flatWidth - 1); ++x) {
                for (int y = std::max(flat.loY, 0); y <= std::min(flat.hiY, flatHeight - 1); ++y)
                    flat.anchors |= CellMask{1} << (x * flatHeight + y);
            }
        }
        if (!flat.adjacency.empty()) {
            // Offsets may be negative, and a bit position may not, so the mask is laid from the
            // lowest offset: offsets -2 and -1 give base -2 and the bits 0 and 1.
            flat.maskBase = std::ranges::min(flat.adjacency);
            for (const int cell : flat.adjacency)
                flat.adjacencyMask |= CellMask{1} << (cell - flat.maskBase);
        }
        // Gives each distinct offset one slot, shared by the patterns that use it, so that the
        // mask search shifts a colour once for an offset and not once for each pattern.
        const auto slot = [this](int offset) {
            const auto found = std::ranges::find(patternOffsets, offset);
            if (found != patternOffsets.end()) return static_cast<int>(found - patternOffsets.begin());
            patternOffsets.push_back(offset);
            return static_cast<int>(patternOffsets.size()) - 1;
        };
        for (const int cell : flat.adjacency)
            flat.adjacencySlots.push_back(slot(cell));
        flat.targetSlot = slot(flat.target);
        flat.originSlot = slot(flat.origin);
        flatPatterns.push_back(std::move(flat));
    }
}

// Fills the hint cache with the possible swaps, not yet valued. It also reads the board into flat
// lists and masks, which the searches below use in place of the tiles.
std::vector<Hint>& SimulationHintFinder::FindSwaps(const SimulatedGrid& grid) {
    for (Hint& hint : hintCache) {
        // Tile lists go back to their pools before the cache is cleared, so that their memory
        // serves this search again.
        matchLists.GiveBack(std::move(hint.match.tiles));
        if (hint.potentialTiles) valuedLists.GiveBack(std::move(*hint.potentialTiles));
    }
    hintCache.clear();
    hintCells.clear();
    LayPatterns(grid);
    liveColors.clear();
    swappable.clear();
    colorMasks.fill(0);
    swappableMask = 0;
    plain = true;
    obstacles = false;
    masked = grid.Width() * grid.Height() <= kMaskCells;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            const SimulatedTile& tile = grid.At(x, y);
            obstacles = obstacles || Matches(tile.color(), TileColor::Obstacle);
            const bool live = IsLive(tile);
            const std::uint8_t color = live ? ToUnderlying(tile.color()) : std::uint8_t{0};
            if (masked) {
                // The number of colours stored so far is the index of this cell, so the mask must
                // be made before the push_back below.
                const CellMask cell = CellMask{1} << liveColors.size();
                for (unsigned bits = color; bits != 0; bits &= bits - 1)
                    colorMasks[static_cast<std::size_t>(std::countr_zero(bits))] |= cell;
                // Holds while no live tile has more than one colour bit: 4 & 3 is 0, but 6 & 5 is
                // 4. A tile of several colours can match tiles that do not match each other, and
                // then the search goes cell by cell.
                plain = plain && (color & (color - 1)) == 0;
                if (live && !tile.Static()) swappableMask |= cell;
            }
            liveColors.push_back(color);
            swappable.push_back(live && !tile.Static() ? 1 : 0);
        }
    }

    if (masked && plain) {
        AddMatchesByMasks(grid);
    } else {
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y) {
                if (IsLive(grid.At(x, y))) AddMatchesForTile(grid, {x, y});
            }
        }
    }
    return hintCache;
}

// Each hint is valued from the same unchanged board, so the order of the hints does not affect
// their values. The results are copied into the hint before the next one is valued, because they
// lie in the simulator's own lists.
void SimulationHintFinder::FindAllHints(const SimulatedGrid& grid,
                                        const SimulatedGridDecorators& gridDecorators) {
    FindSwaps(grid);
    for (Hint& hint : hintCache) {
        const auto [tiles, decorators] = hintSim->SimulateHint(hint, grid, gridDecorators);
        hint.potentialTiles = valuedLists.Take();
        hint.potentialTiles->assign(tiles.begin(), tiles.end());
        hint.potentialDecorators = decorators;
        if (obstacles) AddObstaclesForHint(hint, grid);
    }
}

// Tries the patterns at one anchor. The range test has to come first, as the later tests add
// offsets to the cell number without checking it.
void SimulationHintFinder::AddMatchesForTile(const SimulatedGrid& grid, Int2 anchor) {
    // Obstacles and colourless tiles never anchor a move. A live tile of a colour that shares a bit with the
    // anchor's matches it; a cell without a live tile reads as no colour and matches nothing.
    const std::uint8_t color = ToUnderlying(grid.At(anchor).color());
    if ((color & 127) == 0) return;
    const int at = anchor.x * flatHeight + anchor.y;
    const auto matches = [&](int cell) { return (liveColors[static_cast<std::size_t>(cell)] & color) != 0; };
    const auto canSwap = [&](int cell) { return swappable[static_cast<std::size_t>(cell)] != 0; };
    CellMask matching = 0;
    if (masked) {
        for (std::size_t bit = 0; bit < colorMasks.size(); ++bit) {
            if ((color >> bit) & 1U) matching |= colorMasks[bit];
        }
    }
    // Every cell of the pattern's adjacency holds a matching colour.
    const auto lineUp = [&](const FlatPattern& flat) {
        if (masked) {
            if (flat.adjacency.empty()) return true;
            // Shifts the pattern's lowest cell down to bit 0 and compares all its cells at once.
            // For an anchor at cell 10 and a base of -2, the shift is 8.
            return ((matching >> (at + flat.maskBase)) & flat.adjacencyMask) == flat.adjacencyMask;
        }
        return std::ranges::all_of(flat.adjacency, [&](int offset) { return matches(at + offset); });
    };

    for (const FlatPattern& flat : flatPatterns) {
        if (anchor.x < flat.loX || anchor.x > flat.hiX || anchor.y < flat.loY || anchor.y > flat.hiY)
            continue;
        if (!lineUp(flat)) continue;
        // The tile at the target is the one that moves, so it must have the colour and be free to
        // swap. The tile at the origin only gives up its place, so its colour does not matter.
        if (!canSwap(at + flat.target) || !matches(at + flat.target) || !canSwap(at + flat.origin)) continue;
        AddPatternMatch(grid, anchor, *flat.pattern);
    }
}

// Adds the move unless a hint already in the cache holds all its tiles. The first one found stays,
// so the order of anchors and patterns decides which swap stands for a set of tiles.
void SimulationHintFinder::AddPatternMatch(const SimulatedGrid& grid, Int2 anchor,
                                           const TileSwapMatrix& pattern) {
    // The moving tile first, then the fixed ones; gathered in a list that is kept, and copied only for a
    // new move.
    std::vector<SimulatedTile>& tiles = patternTiles;
    tiles.clear();
    tiles.push_back(grid.At(anchor + pattern.swapTarget));
    for (const Int2 offset : pattern.adjacencyMatrix)
        tiles.push_back(grid.At(anchor + offset));

    // The cells of the tiles as they say, where those lie on the board; a move that holds these tiles holds
    // them at their cells, so one without all of them need not be compared.
    CellMask cells = 0;
    bool laid = masked;
    for (const SimulatedTile& tile : tiles) {
        if (!masked) break;
        if (SimulationExtensions::ContainsPoint(grid, tile.position)) {
            cells |= CellMask{1} << (tile.position.x * flatHeight + tile.position.y);
        } else {
            laid = false;
        }
    }
    for (std::size_t i = 0; i < hintCache.size(); ++i) {
        // A cell of this move that the other lacks rules the other out: cells 0111 against 0011
        // leave 0100. If a tile's position lies off the board, the mask is incomplete, and the
        // full comparison is made with every hint.
        if (laid && (cells & ~hintCells[i]) != 0) continue;
        if (hintCache[i].match.Contains(tiles)) return;
    }
    std::vector<SimulatedTile> kept = matchLists.Take();
    kept.assign(tiles.begin(), tiles.end());
    hintCache.emplace_back(anchor + pattern.swapOrigin, anchor + pattern.swapTarget, Match(std::move(kept)));
    // Kept in step with the hint cache, one mask for each hint at the same index.
    hintCells.push_back(cells);
}

void SimulationHintFinder::AddMatchesByMasks(const SimulatedGrid& grid) {
    // Each colour is one bit, so a cell matches an anchor exactly when it holds the anchor's colour: every
    // pattern finds all its anchors at once, and the anchors are then taken in grid order, each with its
    // patterns in order, as the search cell by cell takes them.
    const auto at = [](CellMask mask, int offset) { return offset >= 0 ? mask >> offset : mask << -offset; };
    // Each colour's cells and the swappable cells, seen from every offset that some pattern uses.
    const std::size_t slots = patternOffsets.size();
    constexpr std::size_t kAnchorBits = 7;
    // One row of slots for each of the seven colour bits, then a last row for the swappable cells.
    // Rows of colours that the board lacks stay zero and are passed over below.
    shiftedMasks.assign((kAnchorBits + 1) * slots, 0);
    for (std::size_t k = 0; k < slots; ++k) {
        shiftedMasks[kAnchorBits * slots + k] = at(swappableMask, patternOffsets[k]);
        for (std::size_t bit = 0; bit < kAnchorBits; ++bit) {
            if (colorMasks[bit] != 0) shiftedMasks[bit * slots + k] = at(colorMasks[bit], patternOffsets[k]);
        }
    }
    const CellMask* swappableAt = shiftedMasks.data() + kAnchorBits * slots;

    anchorsOfPattern.assign(flatPatterns.size(), 0);
    CellMask anyAnchor = 0;
    for (std::size_t p = 0; p < flatPatterns.size(); ++p) {
        const FlatPattern& flat = flatPatterns[p];
        const auto target = static_cast<std::size_t>(flat.targetSlot);
        const CellMask swaps =
            flat.anchors & swappableAt[target] & swappableAt[static_cast<std::size_t>(flat.originSlot)];
        CellMask found = 0;
        // Obstacles anchor moves; the colourless and the eighth bit never do.
        for (std::size_t bit = 0; bit < kAnchorBits; ++bit) {
            const CellMask cells = colorMasks[bit];
            if (cells == 0) continue;
            const CellMask* cellsAt = shiftedMasks.data() + bit * slots;
            // Starts from cells that have the colour themselves, may anchor the pattern, and see
            // the same colour at the target; each adjacent cell then strikes out the anchors that
            // lack it.
            CellMask anchors = cells & swaps & cellsAt[target];
            for (const int k : flat.adjacencySlots)
                anchors &= cellsAt[static_cast<std::size_t>(k)];
            found |= anchors;
        }
        anchorsOfPattern[p] = found;
        anyAnchor |= found;
    }
    // Each anchor's patterns as bits, in table order, taken from the few anchors that each pattern has.
    const std::size_t words = (flatPatterns.size() + 63) / 64;
    patternsOfCell.assign(kMaskCells * words, 0);
    for (std::size_t p = 0; p < flatPatterns.size(); ++p) {
        ForEachCell(anchorsOfPattern[p], [&](int cell) {
            patternsOfCell[static_cast<std::size_t>(cell) * words + p / 64] |= std::uint64_t{1} << (p % 64);
        });
    }
    // Undoes the flat numbering: with a height of 8, cell 19 is (2, 3). Rising cell numbers give
    // the same order as the loops over x and then y, which keeps the choice between equal moves
    // the same in both searches.
    ForEachCell(anyAnchor, [&](int cell) {
        const Int2 anchor{cell / flatHeight, cell % flatHeight};
        for (std::size_t word = 0; word < words; ++word) {
            for (std::uint64_t bits = patternsOfCell[static_cast<std::size_t>(cell) * words + word];
                 bits != 0; bits &= bits - 1) {
                const std::size_t p = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                AddPatternMatch(grid, anchor, *flatPatterns[p].pattern);
            }
        }
    });
}

// Adds the obstacles next to the tiles that the hint would break, on its four sides and not
// diagonally. An obstacle that touches several of these tiles is added once.
void SimulationHintFinder::AddObstaclesForHint(Hint& hint, const SimulatedGrid& grid) const {
    constexpr std::array<Int2, 4> kSides{Int2{1, 0}, Int2{-1, 0}, Int2{0, 1}, Int2{0, -1}};
    if (!hint.potentialTiles) hint.potentialTiles.emplace();
    // In place: the valuing's tiles are a set already, each tile once in the order it came; the obstacles
    // beside them that are not in it yet follow.
    std::vector<SimulatedTile>& tiles = *hint.potentialTiles;
    // The count is fixed before anything is added, so obstacles do not draw in further obstacles
    // beside them. The loop goes by index because push_back may move the list's storage.
    const std::size_t taken = tiles.size();
    for (std::size_t i = 0; i < taken; ++i) {
        for (const Int2 side : kSides) {
            const Int2 cell = tiles[i].position + side;
            if (!SimulationExtensions::ContainsPoint(grid, cell)) continue;
            const SimulatedTile& neighbour = grid.At(cell);
            if (Matches(neighbour.color(), TileColor::Obstacle) &&
                std::find(tiles.begin(), tiles.end(), neighbour) == tiles.end()) {
                tiles.push_back(neighbour);
            }
        }
    }
}

// Replaces the hint's decorators with those found on the board for its tiles; a hint without a
// tile list ends up with none.
void SimulationHintFinder::AddDecoratorsForHint(Hint& hint,
                                                const SimulatedGridDecorators& gridDecorators) const {
    std::vector<SimulatedGridDecorator> found;
    if (hint.potentialTiles) {
        for (const SimulatedTile& tile : *hint.potentialTiles) {
            const Int2 cell = tile.position == hint.swapOrigin ? hint.swapDestination : tile.position;
            const SimulatedGridDecorator decorator = gridDecorators.GetDecoratorAtPoint(cell);
            if (decorator.decoratorType != GridDecoratorType::None) found.push_back(decorator);
        }
    }
    hint.potentialDecorators = std::move(found);
}

// With both goals complete, the choice no longer follows a goal; with one complete, the other
// goal's strategy decides alone.
const Hint& SimulationHintFinder::GetBestHint(std::vector<Hint>& hints, const SimulatedGrid& grid,
                                              const SimulatedGridDecorators& gridDecorators) {
    if (primaryComplete && secondaryComplete) return ValuePick(hints);
    if (primaryComplete) return secondaryStrategy->GetBestHint(hints, grid, gridDecorators);
    if (secondaryComplete) return primaryStrategy->GetBestHint(hints, grid, gridDecorators);

    const Hint& primary = primaryStrategy->GetBestHint(hints, grid, gridDecorators);
    const Hint& secondary = secondaryStrategy->GetBestHint(hints, grid, gridDecorators);
    // On equal values the primary goal's hint wins; the secondary's must be worth strictly more.
    return secondary.hintValue > primary.hintValue ? secondary : primary;
}

} // namespace varelon
