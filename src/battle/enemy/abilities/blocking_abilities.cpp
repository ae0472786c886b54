/*
 * Carries out the enemy attacks that block tiles or cells, each in a live form and a simulated
 * twin. Activate calls the base first, picks targets from the board, fires projectiles and adds
 * positions to `tilePositions`; the changes wait for a projectile's callback, which asks for the
 * grid again, sends them and has the board resolve. Simulate makes its changes at once, on the
 * grid or decorators passed in, and draws from TwinRandom rather than SharedRandom. The callbacks
 * hold `this`, so the ability has to outlive its projectiles.
 */
#include "battle/enemy/abilities/blocking_abilities.h"

#include "battle/enemy/abilities/ability_board.h"
#include "board/grid/puzzle_grid.h"
#include "board/specials/special_clears.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/vfx/vfx_group.h"
#include "core/collections/list_utils.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace varelon {
namespace {

using namespace AbilityBoard;

// Only a hold that IsJailed reports rules a plain tile out: one with another decorator is still a
// target, and the jail Fizzwick asks for takes that decorator's place.
bool IsFreeBasic(const IPuzzleTile& tile) {
    return IsBasic(&tile) && !IsJailed(tile);
}

// Stricter than IsFreeBasic: any decorator rules the tile out, for attacks whose new tile data
// carries none.
bool IsUndecoratedBasic(const IPuzzleTile& tile) {
    return IsBasic(&tile) && tile.DecoratorType() == TileDecoratorType::None;
}

// The equality accepts an exact match even where HasAny finds no common flag; HasAny lets a `type`
// that combines several kinds match any of them.
bool MatchesType(const SimulatedTile& tile, TileType type) {
    return tile.type() == type || HasAny(tile.type(), type);
}

bool IsSimJailed(const SimulatedTile& tile) {
    return HasAny(tile.decoratorType(), TileDecoratorType::Jail);
}

// The board shows a multiplier as an obstacle, whatever colour it was asked for, and so matches it with no
// run.
constexpr TileData kMultiplier{TileColor::Obstacle, TileType::Multiplier, TileDecoratorType::None, 1};

constexpr TileData kTrash{TileColor::Obstacle, TileType::TrashObstacle, TileDecoratorType::None, 1};

// Both plate attacks build their tile here, with no decorator: Dreadmire passes its TargetLife,
// Sandkhan a fixed 1.
TileData Plate(std::uint8_t life) {
    return {TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, life};
}

} // namespace

void FizzwickAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    std::vector<IPuzzleTile*> candidates = Query(*grid, IsFreeBasic);
    ListUtils::Shuffle(candidates);
    // With TargetCount 3, the shuffled candidates a, b, c, d give only a and c: once a is removed,
    // index 1 is c, and then two are left, so index 2 ends the pick. Three targets need at least
    // five candidates.
    for (IPuzzleTile* tile : PickEveryOther(candidates, TargetCount)) {
        const TileHandle target(tile);
        FireProjectile(BubbleBullet, ProjectileStart(), tile->Position(), [this, target] {
            // The tile may have changed or gone during the flight, so its colour and type are read
            // at the hit; values from the launch could turn it back into what it was.
            const IPuzzleTile* hit = target.Get();
            PuzzleGrid* board = Grid();
            if (!hit || !board) return;
            TransformTile(target, {hit->Color(), hit->SpecialType(), TileDecoratorType::Jail, TargetJailLife},
                          activationSound, false);
            board->TryResolve();
        });
        tilePositions.push_back(tile->Position());
    }
}

void FizzwickAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    std::vector<Int2> cells = Cells(grid, [this](const SimulatedTile& tile) {
        return MatchesType(tile, TargetType) && !IsSimJailed(tile);
    });
    // Each drawn cell leaves the list, so no cell is jailed twice, and a board with fewer matches
    // than TargetCount ends the loop early.
    for (int k = 0; k < TargetCount && !cells.empty(); ++k) {
        const int pick = TwinRandom::Get().Next(static_cast<int>(cells.size()));
        JailCell(grid, cells[static_cast<std::size_t>(pick)], TargetJailLife);
        cells.erase(cells.begin() + pick);
    }
}

void SabrathAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    std::vector<IPuzzleTile*> candidates = Query(*grid, IsUndecoratedBasic);
    ListUtils::Shuffle(candidates);
    // The upper bound is exclusive: a TargetCount of 3 gives 1 or 2 targets, or fewer if there are
    // not enough candidates.
    const int count = SharedRandom().Range(1, TargetCount);
    std::vector<TileHandle> targets;
    for (IPuzzleTile* tile : First(candidates, count)) {
        targets.emplace_back(tile);
        tilePositions.push_back(tile->Position());
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        std::function<void()> hit;
        // The first projectile carries the change for the whole group and the others fly with an
        // empty callback, so all targets turn together and the board resolves once. The lambda
        // copies the handles because it may run after the local list is gone.
        if (i == 0) {
            hit = [this, targets] {
                for (const TileHandle& target : targets) {
                    TransformTile(target, {TileColor::None, TileType::Multiplier, TileDecoratorType::None, 1},
                                  activationSound, false);
                }
                if (PuzzleGrid* board = Grid()) board->TryResolve();
            };
        }
        // `tilePositions[i]` belongs to `targets[i]` because the loop above fills both in step,
        // which needs a position list that was empty before that loop.
        FireProjectile(AttackBullet, ProjectileStart(), tilePositions[i], std::move(hit));
    }
}

void SabrathAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    std::vector<Int2> cells = Cells(grid, [this](const SimulatedTile& tile) {
        // Decorated tiles are passed over as in the live pick; Become would drop their decorator.
        return MatchesType(tile, TargetType) && tile.decoratorType() == TileDecoratorType::None;
    });
    const int count = TwinRandom::Get().Range(1, TargetCount);
    for (int k = 0; k < count && !cells.empty(); ++k) {
        const int pick = TwinRandom::Get().Next(static_cast<int>(cells.size()));
        Become(grid, cells[static_cast<std::size_t>(pick)], kMultiplier);
        cells.erase(cells.begin() + pick);
    }
}

// Draws the colour before looking at the board, so a colour with no plain tile left means an
// attack that fires nothing. The selection tests only kind and colour, so decorated tiles are
// targets too.
void MordarroAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid || PossibleColors.empty()) return;
    const TileColor color = PossibleColors[static_cast<std::size_t>(
        SharedRandom().Range(0, static_cast<int>(PossibleColors.size())))];
    std::vector<IPuzzleTile*> candidates =
        Query(*grid, [color](const IPuzzleTile& tile) { return IsBasic(&tile) && tile.Color() == color; });
    // Half is rounded down, 5 tiles giving 2, but a single tile is kept: 1 / 2 would be 0 and
    // leave nothing to strike.
    if (candidates.size() > 1) {
        ListUtils::Shuffle(candidates);
        candidates = First(candidates, static_cast<int>(candidates.size()) / 2);
    }
    for (IPuzzleTile* tile : candidates) {
        const TileHandle target(tile);
        FireFacingProjectile(AttackBullet, ProjectileStart(), tile->Position(), [this, target] {
            const IPuzzleTile* hit = target.Get();
            PuzzleGrid* board = Grid();
            if (!hit || !board) return;
            // The decorator is copied from the tile at the hit, so the request turns a jailed tile
            // into jailed trash instead of freeing it.
            TransformTile(target, {TileColor::Obstacle, TileType::TrashObstacle, hit->DecoratorType(), 1},
                          activationSound, false);
            board->TryResolve();
        });
        tilePositions.push_back(tile->Position());
    }
}

void MordarroAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    if (PossibleColors.empty()) return;
    const TileColor color = PossibleColors[static_cast<std::size_t>(
        TwinRandom::Get().Next(static_cast<int>(PossibleColors.size())))];
    std::vector<Int2> cells = Cells(grid, [color](const SimulatedTile& tile) {
        return tile.type() == TileType::Basic && tile.color() == color;
    });
    if (cells.size() > 1) {
        TwinRandom::Shuffle(cells);
        cells = First(cells, static_cast<int>(cells.size()) / 2);
    }
    // Only colour and kind are overwritten. Become would also reset the decorator, which the trash
    // has to keep.
    for (const Int2 cell : cells) {
        SimulatedTile& tile = grid.At(cell);
        tile.tileData.tileColor = TileColor::Obstacle;
        tile.tileData.specialType = TileType::TrashObstacle;
    }
}

void DreadmireAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    const int width = grid->GridWidth();
    std::vector<IPuzzleTile*> candidates = Query(*grid, [width](const IPuzzleTile& tile) {
        // A centre needs a column on both sides of it: on a board 6 wide, x runs from 1 to 4 and
        // the strips stay within 0 to 5. A board narrower than 3 gives no target.
        const int x = tile.Position().x;
        return IsUndecoratedBasic(tile) && x > 0 && x < width - 1;
    });
    ListUtils::Shuffle(candidates);
    for (IPuzzleTile* tile : First(candidates, TargetCount)) {
        // The strip belongs to the cell, not to the tile: the position is fixed here, and the
        // requests go to whatever stands in the three cells at the hit, even if the chosen tile
        // has gone.
        const Int2 centre = tile->Position();
        FireProjectile(AttackBullet, ProjectileStart(), centre, [this, centre] {
            PuzzleGrid* board = Grid();
            if (!board) return;
            for (int dx = -1; dx <= 1; ++dx) {
                TransformAt(centre + Int2{dx, 0}, Plate(TargetLife), activationSound, false);
            }
            board->TryResolve();
        });
        tilePositions.push_back(centre);
    }
}

void DreadmireAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    const int width = grid.Width();
    std::vector<Int2> cells = Cells(grid, [this, width](const SimulatedTile& tile) {
        return tile.position.x > 0 && tile.position.x < width - 1 && MatchesType(tile, TargetType) &&
               tile.decoratorType() == TileDecoratorType::None;
    });
    TwinRandom::Shuffle(cells);
    // Strips may overlap: centres 2 and 3 in one row cover cells 1 to 4, and the shared cells are
    // written twice with the same plate. Only the centres were filtered, so special or decorated
    // neighbours become plates as well.
    for (const Int2 centre : First(cells, TargetCount)) {
        for (int dx = -1; dx <= 1; ++dx) {
            const Int2 cell = centre + Int2{dx, 0};
            if (SimulationExtensions::ContainsPoint(grid, cell)) Become(grid, cell, Plate(TargetLife));
        }
    }
}

void MrCoovetAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    // Without a plain tile there is no centre, and the attack ends with no projectile and no
    // position.
    IPuzzleTile* centre =
        ListUtils::Random(Query(*grid, [](const IPuzzleTile& tile) { return IsBasic(&tile); }));
    if (!centre) return;
    const CellPredicate inBox = BoxClears::TileCheck(centre->Position(), 1);
    // The area is fixed at launch as handles: a tile that leaves the box during the flight is
    // still struck, and one that moves in is not.
    std::vector<TileHandle> area;
    for (IPuzzleTile* tile : Query(
             *grid, [&inBox](const IPuzzleTile& tile) { return IsValid(&tile) && inBox(tile.Position()); })) {
        area.emplace_back(tile);
    }
    FireProjectile(BirdBullet, ProjectileStart(), centre->Position(), [this, area] {
        PuzzleGrid* board = Grid();
        if (!board) return;
        for (const TileHandle& target : area) {
            // The area holds every valid tile of the box, so the kind is tested only now: specials
            // stay, vanished tiles are skipped, and a tile that has become plain in the meantime
            // is struck.
            if (IsBasic(target.Get())) TransformTile(target, kTrash, activationSound, false);
        }
        board->TryResolve();
    });
    // The centre alone is reported, although up to nine tiles may change.
    tilePositions.push_back(centre->Position());
}

void MrCoovetAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    const auto isBasic = [](const SimulatedTile& tile) { return tile.type() == TileType::Basic; };
    const std::optional<Int2> centre = TwinRandom::Pick(Cells(grid, isBasic));
    if (!centre) return;
    // This second Cells call finishes its list before the first Become, so new trash cannot affect
    // the selection. With the centre at (0, 4), the box takes x 0 to 1 and y 3 to 5.
    for (const Int2 cell : Cells(grid, isBasic)) {
        if (std::abs(cell.x - centre->x) <= 1 && std::abs(cell.y - centre->y) <= 1)
            Become(grid, cell, kTrash);
    }
}

void SandkhanAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    std::vector<IPuzzleTile*> candidates =
        Query(*grid, [](const IPuzzleTile& tile) { return IsBasic(&tile); });
    ListUtils::Shuffle(candidates);
    for (IPuzzleTile* tile : First(candidates, ObstaclesToSpawn)) {
        const TileHandle target(tile);
        FireProjectile(AttackBullet, ProjectileStart(), tile->Position(), [this, target] {
            PuzzleGrid* board = Grid();
            if (!board) return;
            // The handle needs no test here: TransformTile does nothing for a tile that is gone,
            // and the board is still asked to resolve. This is the one attack here that passes
            // `force` as true.
            TransformTile(target, Plate(1), activationSound, true);
            board->TryResolve();
        });
        tilePositions.push_back(tile->Position());
    }
}

void SandkhanAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    std::vector<Int2> cells =
        Cells(grid, [](const SimulatedTile& tile) { return tile.type() == TileType::Basic; });
    TwinRandom::Shuffle(cells);
    // Become has no counterpart to `force`: it overwrites the cell whatever its decorator.
    for (const Int2 cell : First(cells, ObstaclesToSpawn))
        Become(grid, cell, Plate(1));
}

void PerfuminaAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    const int width = grid->GridWidth();
    // Fog lies on the cell, so the tile's kind and decorator do not matter; it only has to be
    // valid.
    std::vector<IPuzzleTile*> candidates = Query(*grid, [grid, width](const IPuzzleTile& tile) {
        const int x = tile.Position().x;
        return IsValid(&tile) && x > 0 && x < width - 1 &&
               grid->GetGridDecoratorTypeAtPosition(tile.Position()) != GridDecoratorType::Fog;
    });
    ListUtils::Shuffle(candidates);
    // With the defaults 2 and 4 the count is 2 or 3. PickEveryOther may still return fewer: three
    // candidates yield two, even for a count of 3.
    const int count = SharedRandom().Range(MinimumTargets, MaximumTargets);
    for (IPuzzleTile* tile : PickEveryOther(candidates, count)) {
        // The cell is captured instead of a handle, so the fog is laid there even if the tile has
        // moved or been cleared.
        const Int2 cell = tile->Position();
        FireProjectile(AttackBullet, ProjectileStart(), cell, [this, cell] {
            PuzzleGrid* board = Grid();
            if (!board) return;
            board->AddGridDecoratorAtPosition(cell, GridDecoratorType::Fog, 1);
            board->TryResolve();
        });
        tilePositions.push_back(cell);
    }
}

void PerfuminaAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) {
    const int width = grid.Width();
    std::vector<Int2> cells = Cells(grid, [&gridDecorators, width](const SimulatedTile& tile) {
        return tile.position.x > 0 && tile.position.x < width - 1 &&
               gridDecorators.GetDecoratorAtPoint(tile.position).decoratorType != GridDecoratorType::Fog;
    });
    TwinRandom::Shuffle(cells);
    // The random part starts at 0 and is added to the minimum: with 2 and 4, Range(0, 2) gives 0
    // or 1, so the count is 2 or 3, as in the live attack.
    const int count = MinimumTargets + TwinRandom::Get().Range(0, MaximumTargets - MinimumTargets);
    // Only the decorator layer changes; the simulated tiles are just read.
    for (const Int2 cell : First(cells, count))
        gridDecorators.AddDecorator(cell, GridDecoratorType::Fog, 1);
}

void PatrolexAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    const int column = SharedRandom().Range(0, grid->GridWidth());
    const std::vector<IPuzzleTile*> targets = Query(*grid, [column](const IPuzzleTile& tile) {
        return IsValid(&tile) && tile.Position().x == column &&
               (TileExtensions::IsType(tile, TileType::Basic) || IsSpecial(tile));
    });
    // The column is drawn without a look at its content, so it may hold no target. Leaving before
    // the effect keeps it from playing for an attack that strikes nothing.
    if (targets.empty()) return;
    if (AttackVFX.IsValid()) VFXExtensions::Play(AttackVFX, ProjectileStart() - Vec3(0.5f, 0.5f, 0));
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const TileHandle target(targets[i]);
        // Query lists the column from the bottom, so the colours alternate upwards by target, not
        // by height: targets at heights 0, 1 and 3 get red, blue and red.
        FireProjectile(
            i % 2 == 0 ? RedBullet : BlueBullet, ProjectileStart(), targets[i]->Position(), [this, target] {
                const IPuzzleTile* hit = target.Get();
                PuzzleGrid* board = Grid();
                if (!hit || !board) return;
                // Colour and kind are kept, so a special stays a special under the jail. The
                // selection does not leave out jailed tiles, so the request may go to one whose
                // jail had more life.
                TransformTile(target, {hit->Color(), hit->SpecialType(), TileDecoratorType::Jail, 1},
                              activationSound, false);
                board->TryResolve();
            });
        tilePositions.push_back(targets[i]->Position());
    }
}

void PatrolexAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    // The first draw chooses between a column and a row, and the second takes its limit from that
    // choice, so the line lies on the grid: with 6 columns and 8 rows, 0 to 5 for a column and 0
    // to 7 for a row.
    const bool column = TwinRandom::Get().Next(2) == 0;
    const int line = TwinRandom::Get().Next(column ? grid.Width() : grid.Height());
    for (const Int2 cell : Cells(grid, [column, line](const SimulatedTile& tile) {
             const bool onLine = column ? tile.position.x == line : tile.position.y == line;
             return onLine && (tile.type() == TileType::Basic || HasAny(tile.type(), TileType::SpecialTile));
         })) {
        JailCell(grid, cell, 1);
    }
}

namespace {

// Kinds are compared for equality once invalid, jailed and special tiles are out; a plain tile
// with another decorator still counts.
bool IsSideTarget(const IPuzzleTile& tile, bool withMultipliers) {
    if (!IsValid(&tile) || IsJailed(tile) || IsSpecial(tile)) return false;
    return tile.SpecialType() == TileType::Basic ||
           (withMultipliers && tile.SpecialType() == TileType::Multiplier);
}

/// The targets of the outermost column that has any, from the left or from the right, and that column: the
/// multipliers count only on a board that has no plain target.
std::vector<IPuzzleTile*> SideTargets(const PuzzleGrid& grid, bool fromLeft, int& column) {
    // `column` is written only when a pass finds targets; if both find none, it keeps the caller's
    // value.
    for (const bool withMultipliers : {false, true}) {
        const std::vector<IPuzzleTile*> all = Query(
            grid, [withMultipliers](const IPuzzleTile& tile) { return IsSideTarget(tile, withMultipliers); });
        if (all.empty()) continue;
        const auto byColumn = [](const IPuzzleTile* a, const IPuzzleTile* b) {
            return a->Position().x < b->Position().x;
        };
        // The list is not empty here, which the dereference needs. Targets in columns 1, 1 and 4
        // give column 1 with two tiles from the left, and column 4 with one tile from the right.
        const int outer = fromLeft ? (*std::ranges::min_element(all, byColumn))->Position().x
                                   : (*std::ranges::max_element(all, byColumn))->Position().x;
        column = outer;
        std::vector<IPuzzleTile*> side;
        for (IPuzzleTile* tile : all) {
            if (tile->Position().x == outer) side.push_back(tile);
        }
        if (!side.empty()) {
            if (side.size() > 1) ListUtils::Shuffle(side);
            return side;
        }
    }
    return {};
}

} // namespace

void GravolithRematchAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    // The start values differ and are no real columns, so the comparison below holds only when
    // both searches ended in the same column.
    int leftColumn = -1;
    int rightColumn = -2;
    const std::vector<IPuzzleTile*> left = SideTargets(*grid, true, leftColumn);
    std::vector<IPuzzleTile*> right = SideTargets(*grid, false, rightColumn);
    // A board whose targets stand in one column is struck from one side only, also when only its multipliers
    // are left to strike.
    if (leftColumn == rightColumn) right.clear();
    // One count serves both sides: with the defaults it is 1 or 2, and a count of 2 with three
    // tiles on the left and one on the right makes three targets.
    const int count = SharedRandom().Range(MinimumTargetsPerSide, MaximumTargetsPerSide);
    std::vector<IPuzzleTile*> targets = First(left, count);
    for (IPuzzleTile* tile : First(right, count))
        targets.push_back(tile);
    for (IPuzzleTile* tile : targets) {
        const TileHandle target(tile);
        FireProjectile(AttackBullet, ProjectileStart(), tile->Position(), [this, target] {
            PuzzleGrid* board = Grid();
            if (!board) return;
            TransformTile(target, {TileColor::None, TileType::Multiplier, TileDecoratorType::None, 1},
                          activationSound, false);
            board->TryResolve();
        });
        tilePositions.push_back(tile->Position());
    }
}

void GravolithRematchAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    // The same sides as the live attack: the outermost columns that hold a plain target, or a multiplier on
    // a board without one, and as many of each side's cells as the one count drawn for both.
    const auto sideCells = [&grid](bool fromLeft, int& column) {
        // As in SideTargets, a pass without a match leaves `column` alone, and the plain pass has
        // to come first for multipliers to remain the fallback.
        for (const bool withMultipliers : {false, true}) {
            const std::vector<Int2> all = Cells(grid, [withMultipliers](const SimulatedTile& tile) {
                if (IsSimJailed(tile) || HasAny(tile.type(), TileType::SpecialTile)) return false;
                return tile.type() == TileType::Basic ||
                       (withMultipliers && tile.type() == TileType::Multiplier);
            });
            if (all.empty()) continue;
            const auto byColumn = [](Int2 a, Int2 b) { return a.x < b.x; };
            column = fromLeft ? std::ranges::min_element(all, byColumn)->x
                              : std::ranges::max_element(all, byColumn)->x;
            std::vector<Int2> side;
            for (const Int2 cell : all) {
                if (cell.x == column) side.push_back(cell);
            }
            if (side.size() > 1) TwinRandom::Shuffle(side);
            return side;
        }
        return std::vector<Int2>{};
    };
    int leftColumn = -1;
    int rightColumn = -2;
    // Both sides are collected before any cell changes. If a lone plain column on the left became
    // multipliers first, the right search would find no plain target and fall back to those new
    // multipliers.
    const std::vector<Int2> left = sideCells(true, leftColumn);
    std::vector<Int2> right = sideCells(false, rightColumn);
    if (leftColumn == rightColumn) right.clear();
    const int count = TwinRandom::Get().Range(MinimumTargetsPerSide, MaximumTargetsPerSide);
    // The two lists come from different columns, or the right one is empty, so no cell is written
    // twice.
    for (const std::vector<Int2>& side : {left, right}) {
        for (const Int2 cell : First(side, count))
            Become(grid, cell, kMultiplier);
    }
}

} // namespace varelon
