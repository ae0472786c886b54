/*
 * Puts blockers on the board for two enemies, once against the live PuzzleGrid and once against a
 * SimulatedGrid. The live forms pick their tiles and fill tilePositions at once, but leave the
 * change itself to callbacks handed to FireProjectile, which end by asking the grid to resolve.
 * The simulated forms write the change straight into the grid and fire nothing. Inkmaul changes no
 * field of its own, while Silento keeps blockerType between uses and moves it on at the end of
 * both forms, so its result depends on how often it has been used.
 */
#include "battle/enemy/abilities/mixed_blocker_abilities.h"

#include "battle/enemy/abilities/ability_board.h"
#include "board/grid/puzzle_grid.h"
#include "board/tiles/tile_extensions.h"
#include "core/collections/list_utils.h"
#include "simulator/rules/simulation_shuffler.h"

#include <algorithm>
#include <array>

namespace varelon {
namespace {

using namespace AbilityBoard;

// Colours for the plain tiles that Silento's live form puts down. A blocker it replaces can have
// the colour Obstacle, so the old colour cannot be carried over and one is drawn from here
// instead.
constexpr std::array kJailColors{TileColor::Red,    TileColor::Black, TileColor::Yellow,
                                 TileColor::Orange, TileColor::Green, TileColor::Purple};

} // namespace

// Targets come from one shuffled list and a cursor, next, that runs on across the groups, so no
// tile is hit twice. With 3 candidates and two groups of 2, the first group takes entries 0 and 1,
// the second takes entry 2 and stops because next is 3. Two groups may draw the same kind.
void InkmaulAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    std::vector<IPuzzleTile*> candidates = Query(*grid, [grid](const IPuzzleTile& tile) {
        return IsBasic(&tile) && tile.DecoratorType() == TileDecoratorType::None &&
               grid->GetGridDecoratorTypeAtPosition(tile.Position()) == GridDecoratorType::None;
    });
    if (candidates.empty()) return;
    if (AttackVFX.IsValid()) VFXExtensions::Play(AttackVFX, ProjectileStart() - Vec3(0.5f, 0.5f, 0));

    const int groups = SharedRandom().Range(1, MaxTypes);
    ListUtils::Shuffle(candidates);
    std::size_t next = 0;
    for (int group = 0; group < groups && next < candidates.size(); ++group) {
        // With no kinds to draw from, a group takes the first kind.
        const TargetTileType kind = ListUtils::Random(PossibleTypes);
        const int count = SharedRandom().Range(1, MaxCountPerType);
        for (int i = 0; i < count && next < candidates.size(); ++i, ++next) {
            const Int2 cell = candidates[next]->Position();
            // The callback keeps the cell and not the tile pointer: by the time it runs another
            // tile may stand there, and Hit then acts on that one. Each projectile has its own
            // callback, so the board is asked to resolve after each hit.
            FireProjectile(AttackBullet, ProjectileStart(), cell, [this, kind, cell] { Hit(kind, cell); });
            tilePositions.push_back(cell);
        }
    }
}

// Fog goes on the cell and leaves its tile alone. A jail keeps the tile's colour and special type
// and adds a decorator. The other kinds replace the tile with one of colour Obstacle and a life of
// 1.
void InkmaulAbility::Hit(TargetTileType kind, Int2 cell) {
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    switch (kind) {
    case TargetTileType::Plate:
        TransformAt(cell, {TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, 1},
                    activationSound, true);
        break;
    case TargetTileType::Jail:
        if (IPuzzleTile* tile = grid->GetTileAtPoint(cell); IsValid(tile)) {
            TransformTile(TileHandle(tile), {tile->Color(), tile->SpecialType(), TileDecoratorType::Jail, 1},
                          activationSound, true);
        }
        break;
    case TargetTileType::Fog:
        grid->AddGridDecoratorAtPosition(cell, GridDecoratorType::Fog, 1);
        break;
    case TargetTileType::Multiplier:
        TransformAt(cell, {TileColor::Obstacle, TileType::Multiplier, TileDecoratorType::None, 1},
                    activationSound, true);
        break;
    case TargetTileType::Trash:
        TransformAt(cell, {TileColor::Obstacle, TileType::TrashObstacle, TileDecoratorType::None, 1},
                    activationSound, true);
        break;
    }
    OnBulletHit();
}

void InkmaulAbility::OnBulletHit() {
    if (PuzzleGrid* grid = Grid()) grid->TryResolve();
}

void InkmaulAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) {
    Random& random = TwinRandom::Get();
    SimulationShuffler shuffler;
    // The shuffler takes its seed from the twin's generator, before the draws for groups, kinds
    // and counts. Changing the order of these draws changes the outcome of a run that starts from
    // the same state.
    shuffler.Init(random.Range(0, 1 << 30));
    std::vector<Int2> cells = Cells(grid, [&gridDecorators](const SimulatedTile& tile) {
        return tile.type() == TileType::Basic && tile.decoratorType() == TileDecoratorType::None &&
               gridDecorators.GetDecoratorAtPoint(tile.position).decoratorType == GridDecoratorType::None;
    });
    if (cells.empty()) return;
    const int groups = random.Range(1, MaxTypes);
    shuffler.ShuffleList(cells);
    std::size_t next = 0;
    for (int group = 0; group < groups && next < cells.size(); ++group) {
        // As the live form does, a list of no kinds lays plates.
        const TargetTileType kind = PossibleTypes.empty()
                                        ? TargetTileType::Plate
                                        : PossibleTypes[static_cast<std::size_t>(
                                              random.Next(static_cast<int>(PossibleTypes.size())))];
        const int count = random.Range(1, MaxCountPerType);
        for (int i = 0; i < count && next < cells.size(); ++i, ++next) {
            // For plate, multiplier and trash only the type and colour are written; the filter
            // above let in no decorator that would have to be cleared.
            SimulatedTile& tile = grid.At(cells[next]);
            switch (kind) {
            case TargetTileType::Plate:
                tile.tileData.specialType = TileType::PlateObstacle;
                tile.tileData.tileColor = TileColor::Obstacle;
                break;
            case TargetTileType::Jail:
                JailCell(grid, cells[next], 1);
                break;
            case TargetTileType::Fog:
                gridDecorators.AddDecorator(cells[next], GridDecoratorType::Fog, 1);
                break;
            case TargetTileType::Multiplier:
                tile.tileData.specialType = TileType::Multiplier;
                tile.tileData.tileColor = TileColor::Obstacle;
                break;
            case TargetTileType::Trash:
                tile.tileData.specialType = TileType::TrashObstacle;
                tile.tileData.tileColor = TileColor::Obstacle;
                break;
            }
        }
    }
}

// One step of the cycle: starting at Plate, four uses leave it at Jail. Activate takes the step
// even when it found no tile to change, but not when there is no grid, as it returns first.
void SilentoAbility::Advance() {
    switch (blockerType) {
    case BlockerType::Plate:
        blockerType = BlockerType::Jail;
        break;
    case BlockerType::Jail:
        blockerType = BlockerType::Multiplier;
        break;
    case BlockerType::Multiplier:
        blockerType = BlockerType::Plate;
        break;
    }
}

void SilentoAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    std::vector<IPuzzleTile*> targets = Query(*grid, [](const IPuzzleTile& tile) {
        return IsValid(&tile) && (tile.Color() == TileColor::Obstacle ||
                                  TileExtensions::IsType(tile, TileType::PlateObstacle) ||
                                  TileExtensions::IsType(tile, TileType::Multiplier) ||
                                  TileExtensions::HasDecorator(tile, TileDecoratorType::Any));
    });
    spawn = targets.empty();
    if (spawn) {
        targets = Query(*grid, [](const IPuzzleTile& tile) { return IsBasic(&tile); });
        ListUtils::Shuffle(targets);
        targets = First(targets, 5);
    }
    // Handles stand in for the raw pointers, because a tile may be gone when the projectile lands;
    // Get then gives null and that tile is passed over. handles[i] and tilePositions[i] name the
    // same tile, which holds only if the list was empty when this loop began.
    std::vector<TileHandle> handles;
    for (IPuzzleTile* tile : targets) {
        handles.emplace_back(tile);
        tilePositions.push_back(tile->Position());
    }
    for (std::size_t i = 0; i < handles.size(); ++i) {
        std::function<void()> hit;
        // Only the first projectile carries the work: its one callback changes every target and
        // resolves the board once, after the last change. The others are for show. With no targets
        // no projectile is fired.
        if (i == 0) {
            hit = [this, handles] {
                PuzzleGrid* board = Grid();
                if (!board) return;
                for (const TileHandle& handle : handles) {
                    const IPuzzleTile* tile = handle.Get();
                    if (!tile) continue;
                    TileData data;
                    switch (blockerType) {
                    case BlockerType::Plate:
                        data = {TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, 2};
                        break;
                    case BlockerType::Jail:
                        // A broken tile has no life to lend its jail, and a jail of none would never open.
                        data = {ListUtils::Random(kJailColors), TileType::Basic, TileDecoratorType::Jail,
                                std::max<std::uint8_t>(tile->TileLife(), 1)};
                        break;
                    case BlockerType::Multiplier:
                        data = {TileColor::Obstacle, TileType::Multiplier, TileDecoratorType::None, 1};
                        break;
                    default:
                        data = {ListUtils::Random(kJailColors), TileType::Basic, TileDecoratorType::None, 1};
                        break;
                    }
                    TransformTile(handle, data, activationSound, true);
                }
                board->TryResolve();
            };
        }
        FireProjectile(AttackBullet, ProjectileStart(), tilePositions[i], std::move(hit));
    }
    Advance();
    spawn = false;
}

void SilentoAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    // The list of cells is complete before the first change, so a tile made into a new blocker is
    // not met again in the same pass.
    for (const Int2 cell : Cells(grid, [](const SimulatedTile& tile) {
             return tile.color() == TileColor::Obstacle || tile.decoratorType() != TileDecoratorType::None;
         })) {
        switch (blockerType) {
        case BlockerType::Plate:
            Become(grid, cell, {TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, 1});
            break;
        case BlockerType::Jail:
            Become(grid, cell, {TileColor::Purple, TileType::Basic, TileDecoratorType::Jail, 1});
            break;
        case BlockerType::Multiplier:
            Become(grid, cell, {TileColor::Obstacle, TileType::Multiplier, TileDecoratorType::None, 1});
            break;
        }
    }
    Advance();
}

} // namespace varelon
