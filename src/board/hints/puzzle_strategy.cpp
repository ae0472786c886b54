/*
 * Chooses one move from a list of match hints. Each strategy ranks the hints by its own measure,
 * and `PuzzleStrategy` asks its strategies in order and takes the first answer that is not null,
 * so null means "ask the next one". Every answer points into the caller's vector, which must stay
 * alive and unchanged while the pointer is in use. Until `InitializeStrategies` has run, the
 * choice is random. An empty list gives null, and a strategy returns a lone hint without checking
 * that it fits its goal.
 */
#include "board/hints/puzzle_strategy.h"

#include "board/decorators/grid_decorators.h"
#include "board/grid/puzzle_grid_interface.h"
#include "board/scoring/tile_score_utils.h"
#include "board/tiles/tile_extensions.h"
#include "platform/library/random.h"

#include <map>
#include <set>

namespace varelon {
namespace {

const MatchHint* RandomOf(const std::vector<const MatchHint*>& hints) {
    if (hints.empty()) return nullptr;
    return hints[static_cast<std::size_t>(SharedRandom().Next(static_cast<int>(hints.size())))];
}

// The greatest key among the hints that pass, the last of equals; none when none passes.
template <class Key>
const MatchHint* LastBest(const std::vector<MatchHint>& hints, Key key, bool (*passes)(long long) = nullptr) {
    const MatchHint* best = nullptr;
    long long bestKey = 0;
    for (const MatchHint& hint : hints) {
        const long long value = key(hint);
        if (passes && !passes(value)) continue;
        // The first hint that passes is taken whatever its key, so negative keys can win too.
        // After that `>=` lets a later equal replace an earlier one: keys 4, 7, 7 give the third
        // hint.
        if (!best || value >= bestKey) {
            best = &hint;
            bestKey = value;
        }
    }
    return best;
}

// As the filter of `LastBest`, this turns "nothing to gain" into null, so that a strategy whose
// count is zero for every hint gives way to the next.
bool Positive(long long value) {
    return value > 0;
}

// A hint lists its tiles in their present cells, so measures that depend on where a match lands
// have to map the two swapped cells. With target (3,2) and destination (3,3), a tile now at (3,3)
// counts as standing at (3,2); other tiles keep their cell.
Int2 CellAfterSwap(const MatchHint& hint, const IPuzzleTile& tile) {
    if (tile.Position() == hint.swapTarget) return hint.swapDestination;
    if (tile.Position() == hint.swapDestination) return hint.swapTarget;
    return tile.Position();
}

} // namespace

const MatchHint* AutoPlay::RandomStrategy::GetMatch(const std::vector<MatchHint>& hints) const {
    if (hints.size() < 2) return hints.empty() ? nullptr : &hints.front();
    return &hints[static_cast<std::size_t>(SharedRandom().Next(static_cast<int>(hints.size())))];
}

// Works in two passes: find the greatest tile count, then draw at random among the hints that
// reach it. Counts 3, 5, 5 give the second or the third hint.
const MatchHint* TileCountStrategy::GetMatch(const std::vector<MatchHint>& hints) const {
    if (hints.size() < 2) return hints.empty() ? nullptr : &hints.front();
    int most = 0;
    for (const MatchHint& hint : hints) {
        most = std::max(most, hint.potentialMatch.Count());
    }
    std::vector<const MatchHint*> largest;
    for (const MatchHint& hint : hints) {
        if (hint.potentialMatch.Count() == most) largest.push_back(&hint);
    }
    return RandomOf(largest);
}

// Adds bonuses to the hint's own value and subtracts the average row, so that between otherwise
// equal hints the lower match wins. A value of 60 with one static tile, no bonus colour and rows
// 2, 2, 3 gives 60 + 30 - 7 / 3 = 88, as the division drops the remainder.
const MatchHint* AutoPlay::ScoreStrategy::GetMatch(const std::vector<MatchHint>& hints) const {
    if (hints.size() < 2) return hints.empty() ? nullptr : &hints.front();
    return LastBest(hints, [](const MatchHint& hint) {
        long long key = hint.MatchValue;
        long long rows = 0;
        for (const IPuzzleTile* tile : hint.potentialMatch.Tiles) {
            if (tile->Static()) key += 30;
            if (TileExtensions::IsColor(*tile, TileScoreUtils::BonusDamageColor())) key += 20;
            rows += tile->Position().y;
        }
        const auto count = static_cast<long long>(hint.potentialMatch.Tiles.size());
        // The check on `count` keeps a hint without tiles from dividing by zero.
        return key - (count > 0 ? rows / count : 0);
    });
}

// Prefers hints whose match colour fits the bonus colour, ranked by how many of their tiles have
// it. With no such hint it falls back on the greatest `MatchValue`, so a list that isn't empty
// always gets an answer and strategies queued behind this one are not reached.
const MatchHint* TileColorStrategy::GetMatch(const std::vector<MatchHint>& hints) const {
    if (hints.size() < 2) return hints.empty() ? nullptr : &hints.front();
    const TileColor target = TileScoreUtils::BonusDamageColor();

    std::vector<MatchHint> coloured;
    for (const MatchHint& hint : hints) {
        if (TileExtensions::IsColorMatch(hint.potentialMatch.matchColor, target)) coloured.push_back(hint);
    }
    const auto ofColour = [target](const MatchHint& hint) {
        return std::ranges::count_if(hint.potentialMatch.Tiles, [target](const IPuzzleTile* tile) {
            return TileExtensions::IsColor(*tile, target);
        });
    };
    if (const MatchHint* best = LastBest(coloured, ofColour)) {
        // The copy is gone at the return: answer with the same hint of the caller's list.
        for (const MatchHint& hint : hints) {
            if (hint.swapTarget == best->swapTarget && hint.swapDestination == best->swapDestination)
                return &hint;
        }
    }
    return LastBest(hints, [](const MatchHint& hint) { return static_cast<long long>(hint.MatchValue); });
}

const MatchHint* AutoPlay::TileTypeStrategy::GetMatch(const std::vector<MatchHint>& hints) const {
    if (hints.size() < 2) return hints.empty() ? nullptr : &hints.front();
    const TileType target = targetType;
    const MatchHint* best = nullptr;
    long long most = 0;
    for (const MatchHint& hint : hints) {
        // Hints of other types are skipped rather than scored zero, so the result is null when
        // none fits.
        if (!TileExtensions::IsTypeMatch(hint.potentialMatch.matchTypes, target)) continue;
        const long long count =
            std::ranges::count_if(hint.potentialMatch.Tiles, [target](const IPuzzleTile* tile) {
                return tile->SpecialType() == target;
            });
        if (!best || count >= most) {
            best = &hint;
            most = count;
        }
    }
    return best;
}

const MatchHint* TileDecoratorStrategy::GetMatch(const std::vector<MatchHint>& hints) const {
    if (hints.size() < 2) return hints.empty() ? nullptr : &hints.front();
    const TileDecoratorType target = targetType;
    return LastBest(
        hints,
        [target](const MatchHint& hint) {
            return static_cast<long long>(
                std::ranges::count_if(hint.potentialMatch.Tiles, [target](const IPuzzleTile* tile) {
                    return tile->DecoratorType() == target;
                }));
        },
        Positive);
}

const MatchHint* GridDecoratorStrategy::GetMatch(const std::vector<MatchHint>& hints) const {
    if (hints.size() < 2) return hints.empty() ? nullptr : &hints.front();
    if (!decorators) return nullptr;
    return LastBest(
        hints,
        [this](const MatchHint& hint) {
            long long life = 0;
            for (const IPuzzleTile* tile : hint.potentialMatch.Tiles) {
                // Decorators belong to cells, not tiles, so the lookup uses the cell where each
                // tile ends up. Matching decorators with 2 and 1 life left under a match add up to
                // 3.
                const IGridDecorator* decorator = decorators->GetGridDecorator(CellAfterSwap(hint, *tile));
                if (decorator && decorator->DecoratorType() == targetType) life += decorator->Life();
            }
            return life;
        },
        Positive);
}

// Has two stages: the most valuable hint that matches a dropstacle itself, and failing that, the
// hint that clears the most tiles from beneath dropstacles. The second stage needs the grid and
// gives null when no hint clears anything.
const MatchHint* DropstacleStrategy::GetMatch(const std::vector<MatchHint>& hints) const {
    if (hints.size() < 2) return hints.empty() ? nullptr : &hints.front();

    std::vector<MatchHint> withItems;
    for (const MatchHint& hint : hints) {
        if (TileExtensions::IsTypeMatch(hint.potentialMatch.matchTypes, TileType::Dropstacle))
            withItems.push_back(hint);
    }
    if (const MatchHint* best = LastBest(
            withItems, [](const MatchHint& hint) { return static_cast<long long>(hint.MatchValue); })) {
        for (const MatchHint& hint : hints) {
            if (hint.swapTarget == best->swapTarget && hint.swapDestination == best->swapDestination)
                return &hint;
        }
    }
    if (!grid) return nullptr;

    return LastBest(
        hints,
        [this](const MatchHint& hint) {
            long long drops = 0;
            for (const IPuzzleTile* tile : hint.potentialMatch.Tiles) {
                const Int2 start = CellAfterSwap(hint, *tile);
                // Walks up from the tile's cell after the swap to the first dropstacle, passing
                // over empty cells and movable tiles. Each matched tile walks on its own: an
                // upright match of three below one dropstacle counts 3, a flat one with a
                // dropstacle above a single tile counts 1.
                for (int y = start.y; y < grid->GridHeight(); ++y) {
                    const IPuzzleTile* above = grid->GetTileAtPoint({start.x, y});
                    if (!TileExtensions::IsValid(above)) continue;
                    if (TileExtensions::IsType(*above, TileType::Dropstacle)) {
                        ++drops;
                        break;
                    }
                    // A static tile ends the walk. The type is tested first, so a dropstacle that
                    // is itself static still counts.
                    if (above->Static()) break;
                }
            }
            return drops;
        },
        Positive);
}

const std::map<TileType, int>& ObstacleStrategy::ObstacleTypeValues() {
    static const std::map<TileType, int> kValues = {{TileType::PlateObstacle, 1},
                                                    {TileType::TrashObstacle, 1},
                                                    {TileType::IceCream, 3},
                                                    {TileType::Multiplier, 3},
                                                    {TileType::Homework, 5}};
    return kValues;
}

const MatchHint* ObstacleStrategy::GetMatch(const std::vector<MatchHint>& hints) const {
    if (hints.size() < 2) return hints.empty() ? nullptr : &hints.front();
    if (!puzzleGrid) return &hints.front();

    // Built once per call, so that scoring a hint only needs lookups by cell. Obstacle types
    // without an entry in `ObstacleTypeValues` are left out and add nothing.
    std::map<Int2, int> values;
    for (const IPuzzleTile* tile : puzzleGrid->GetAllTilesOfColor(TileColor::Obstacle)) {
        if (const auto found = ObstacleTypeValues().find(tile->SpecialType());
            found != ObstacleTypeValues().end()) {
            values[tile->Position()] = found->second;
        }
    }

    const MatchHint* best = nullptr;
    // Starting at -1 lets a hint worth 0 be taken, so with two or more hints the answer is never
    // null. The strict `>` below keeps the first of equals, unlike `LastBest`.
    int bestValue = -1;
    for (const MatchHint& hint : hints) {
        // A set, so that an obstacle bordering several tiles of the match counts once. A
        // `Homework` and a `PlateObstacle` beside the match give 5 + 1 = 6.
        std::set<Int2> cells;
        for (const IPuzzleTile* tile : hint.potentialMatch.Tiles) {
            if (!TileExtensions::IsValid(tile)) continue;
            const Int2 at = tile->Position() == hint.swapTarget ? hint.swapDestination : tile->Position();
            for (const Int2 offset : {Int2{1, 0}, Int2{-1, 0}, Int2{0, 1}, Int2{0, -1}}) {
                if (puzzleGrid->InsideGrid(at + offset)) cells.insert(at + offset);
            }
        }
        int value = 0;
        for (const Int2 cell : cells) {
            if (const auto found = values.find(cell); found != values.end()) value += found->second;
        }
        if (value > bestValue) {
            best = &hint;
            bestValue = value;
        }
    }
    return best;
}

// An empty factory is replaced here because calling an empty `std::function` throws. The
// replacement ignores the objective, so every entry then picks by tile count.
PuzzleStrategy::PuzzleStrategy(Factory factory) : strategyFactory(std::move(factory)) {
    if (!strategyFactory)
        strategyFactory = [](PuzzleObjective) { return std::make_unique<TileCountStrategy>(); };
}

// Can be called again for a new pair of objectives, as the old strategies are dropped first. The
// order is the priority, and a repeated objective simply gets a second strategy. The factory has
// to return an object for each objective, since `GetStrategicMatch` calls through every entry it
// reaches.
void PuzzleStrategy::InitializeStrategies(PuzzleObjective primary, PuzzleObjective secondary) {
    strategiesInitialized = true;
    strategies.clear();
    for (const PuzzleObjective objective :
         {primary, secondary, PuzzleObjective::IceCream, PuzzleObjective::Score}) {
        strategies.push_back(strategyFactory(objective));
    }
}

const MatchHint* PuzzleStrategy::GetStrategicMatch(const std::vector<MatchHint>& hints) const {
    if (hints.empty()) return nullptr;
    if (hints.size() == 1) return &hints.front();
    if (!strategiesInitialized) return GetRandomMatch(hints);
    for (const auto& strategy : strategies) {
        if (const MatchHint* pick = strategy->GetMatch(hints)) return pick;
    }
    return nullptr;
}

const MatchHint* PuzzleStrategy::GetRandomMatch(const std::vector<MatchHint>& hints) const {
    return randomStrategy.GetMatch(hints);
}

// Looks only at pairs of specials and takes the most valuable, the last of equals. It consults no
// strategy, and gives null when the list has no such pair, even if it holds other moves.
const MatchHint* PuzzleStrategy::GetOverrideHint(const std::vector<MatchHint>& hints) {
    const MatchHint* best = nullptr;
    for (const MatchHint& hint : hints) {
        if (hint.IsSpecial && (!best || hint.MatchValue >= best->MatchValue)) best = &hint;
    }
    return best;
}

} // namespace varelon
