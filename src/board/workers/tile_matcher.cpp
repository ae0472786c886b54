/*
 * Scans the rows and columns of a grid for runs, joins crossing ones and adds the drop items
 * resting at the bottom, and holds the outcome in a cache. Break, poof and transform requests wait
 * in three separate queues, which clearing the cache does not touch. Code that changes the grid
 * must clear the cache before it searches again, or it is handed the matches of the earlier
 * layout.
 */
#include "board/workers/tile_matcher.h"

#include "board/grid/puzzle_grid_interface.h"

namespace varelon {
namespace {

using TileExtensions::IsValid;

// Colours are bit flags, so a tile may carry several; one with no flag of `AllColors` can never
// begin a run.
bool StartsRun(const IPuzzleTile* tile) {
    return IsValid(tile) && HasAny(tile->Color(), TileColor::AllColors);
}

// Each tile is compared with the run's first, not with its neighbour.
bool Continues(const IPuzzleTile* tile, TileColor runColor) {
    return IsValid(tile) && HasAny(tile->Color(), runColor);
}

// `cellAt` takes the line and the place along it, so one walk serves both directions: (2, 5) reads
// cell (5, 2) for rows and cell (2, 5) for columns.
template <class CellAt>
void FindRuns(int lines, int length, CellAt cellAt, std::vector<TileMatch>& matches) {
    for (int line = 0; line < lines; ++line) {
        int start = 0;
        // The last start that leaves room for three cells is `length - 3`, such as 5 on a line of
        // 8; a line shorter than 3 is not entered.
        while (start < length - 2) {
            IPuzzleTile* first = cellAt(line, start);
            if (!StartsRun(first)) {
                ++start;
                continue;
            }

            std::vector<IPuzzleTile*> run{first};
            while (start + static_cast<int>(run.size()) < length) {
                IPuzzleTile* next = cellAt(line, start + static_cast<int>(run.size()));
                if (!Continues(next, first->Color())) break;
                run.push_back(next);
            }

            if (run.size() >= 3) {
                // The size must be read before the run is moved into the match. Skipping the whole
                // run keeps a tile out of two matches on one line.
                start += static_cast<int>(run.size());
                matches.emplace_back(std::move(run), -1, -1, TileType::Basic, 0.0f);
            } else {
                // Only one cell is skipped, as the second tile may start a longer run: in red,
                // red-blue, blue, blue the first start yields two tiles and the next one three.
                ++start;
            }
        }
    }
}

} // namespace

TileMatcher::TileMatcher() {
    specialTransforms.reserve(16);
    specialMatches.reserve(16);
    poofMatches.reserve(4);
    matchCache.reserve(64);
}

std::vector<TileMatch> TileMatcher::GetHorizontalMatches(const TileGrid& grid) {
    std::vector<TileMatch> matches;
    FindRuns(grid.Height(), grid.Width(), [&grid](int y, int x) { return grid.At(x, y); }, matches);
    return matches;
}

std::vector<TileMatch> TileMatcher::GetVerticalMatches(const TileGrid& grid) {
    std::vector<TileMatch> matches;
    FindRuns(grid.Width(), grid.Height(), [&grid](int x, int y) { return grid.At(x, y); }, matches);
    return matches;
}

std::vector<TileMatch> TileMatcher::GetDropstacleMatches(const TileGrid& grid) {
    std::vector<TileMatch> matches;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            IPuzzleTile* tile = grid.At(x, y);
            // Vacant cells are passed over, while the first occupant that is not a resting drop
            // item ends the column. Stacked drop items at the bottom are thus all found in one
            // search.
            if (!tile || tile->IsEmpty()) continue;

            const Int2 cell{x, y};
            const bool resting = tile->Position() == cell && IsValid(tile) &&
                                 TileExtensions::IsTypeMatch(tile->SpecialType(), TileType::Dropstacle);
            if (!resting) break;

            tile->Invalidate();
            matches.emplace_back(*tile, cell, TileType::Basic, 0.0f);
        }
    }
    return matches;
}

std::vector<TileMatch>& TileMatcher::FindMatchesInGrid(const TileGrid& grid) {
    // An empty cache counts as not searched, so a grid without matches is scanned at every call. A
    // match put in by `AddMatch` beforehand suppresses the scan.
    if (!matchCache.empty()) return matchCache;

    std::vector<TileMatch> horizontal = GetHorizontalMatches(grid);
    std::vector<TileMatch> vertical = GetVerticalMatches(grid);
    for (TileMatch& h : horizontal) {
        // Walking backwards keeps the indices still to be visited valid after an erase. `h` grows
        // with each merge, so the remaining columns are tested against the merged shape.
        for (auto v = static_cast<std::ptrdiff_t>(vertical.size()) - 1; v >= 0; --v) {
            const auto at = static_cast<std::size_t>(v);
            if (!h.Overlaps(vertical[at])) continue;
            h = h.MergeWith(vertical[at]);
            vertical.erase(vertical.begin() + v);
        }
    }

    for (auto* list : {&horizontal, &vertical}) {
        for (TileMatch& match : *list) {
            matchCache.push_back(std::move(match));
        }
    }
    for (TileMatch& match : GetDropstacleMatches(grid)) {
        matchCache.push_back(std::move(match));
    }
    return matchCache;
}

bool TileMatcher::AnyMatches() const {
    return !specialMatches.empty() || !specialTransforms.empty() || !matchCache.empty();
}

void TileMatcher::AddMatch(TileMatch match) {
    matchCache.push_back(std::move(match));
}

void TileMatcher::ClearMatchCache() {
    matchCache.clear();
}

void TileMatcher::SpecialActivation(const TileBreakMessage& request) {
    specialMatches.push_back(request);
}

void TileMatcher::SpecialActivation(const TilePoofMessage& request) {
    poofMatches.push_back(request);
}

void TileMatcher::SpecialActivation(const TileTransformMessage& request) {
    specialTransforms.push_back(request);
}

// Drops the poof requests together with the breaks, so both lists must have been read before this
// call.
void TileMatcher::ClearSpecialBreaks() {
    specialMatches.clear();
    poofMatches.clear();
}

void TileMatcher::ClearSpecialTransforms() {
    specialTransforms.clear();
}

bool TileMatcher::HasSpecialMatches(const IPuzzleGrid& board) {
    for (const IPuzzleTile* candidate : board.GetAllTiles(false)) {
        if (!TileExtensions::IsType(*candidate, TileType::SpecialTile) || candidate->Static()) continue;

        for (const IPuzzleTile* neighbour : board.GetAdjacentTiles(candidate->Position())) {
            if (neighbour->Static()) continue;

            bool qualifies = false;
            if (TileExtensions::IsType(*candidate, TileType::Transform)) {
                // The neighbour needs a colour that the candidate lacks: a red candidate qualifies
                // beside blue but not beside red.
                qualifies = (neighbour->Color() & ~candidate->Color()) != TileColor::None;
            } else if (TileExtensions::IsType(*candidate, TileType::ColorClear)) {
                qualifies = HasAny(neighbour->Color(), TileColor::AllColors);
            } else {
                qualifies = TileExtensions::IsType(*neighbour, TileType::SpecialTile);
            }
            if (qualifies) return true;
        }
    }
    return false;
}

} // namespace varelon
