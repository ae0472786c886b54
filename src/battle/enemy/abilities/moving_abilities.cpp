/*
 * Moves, shuffles or breaks tiles for five enemies, on the live board in Activate and on a
 * SimulatedGrid in Simulate. Each Activate calls the base first, stops if there is no grid, and
 * reports the cells it touches through tilePositions. The shuffles and the absorbing ability act
 * on the grid inside Activate, while the swap and the blast wait for a projectile's callback and
 * look the grid up again there. The simulated forms draw from TwinRandom, the seeds of their
 * shufflers included. Only the swap depends on earlier state: the hints that a message brings in.
 */
#include "battle/enemy/abilities/moving_abilities.h"

#include "battle/enemy/abilities/ability_board.h"
#include "board/grid/puzzle_grid.h"
#include "board/specials/special_clears.h"
#include "board/tiles/tile_extensions.h"
#include "core/collections/list_utils.h"
#include "core/messages/message_center.h"
#include "simulator/rules/simulation_shuffler.h"
#include "simulator/run/simulation_hint_finder.h"

#include <cstdlib>
#include <numeric>
#include <optional>

namespace varelon {
namespace {

using namespace AbilityBoard;

bool IsBasicOrSpecial(const IPuzzleTile& tile) {
    return IsValid(&tile) && (TileExtensions::IsType(tile, TileType::Basic) || IsSpecial(tile));
}

/// A seed for a simulator shuffler, drawn from the twin's generator.
int ShufflerSeed() {
    return TwinRandom::Get().Range(0, 1 << 30);
}

} // namespace

void MirraxAbility::Initialize(PuzzleGrid& grid) {
    EnemyAbility::Initialize(grid);
    // Removing first keeps a single listener even if Initialize runs again without a Cleanup
    // between.
    MessageCenter::RemoveListener<MessageID::MatchHintsAvailable>(*this);
    MessageCenter::AddListener<MessageID::MatchHintsAvailable>(
        *this, [this](const std::vector<MatchHint>& hints) { matchHints = hints; });
}

void MirraxAbility::Cleanup() {
    EnemyAbility::Cleanup();
    MessageCenter::RemoveListener<MessageID::MatchHintsAvailable>(*this);
}

void MirraxAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    if (!Grid() || !matchHints || matchHints->empty()) return;
    // The hint is copied, here and into the callback, since a new message may replace matchHints
    // while the projectile is in the air.
    const MatchHint hint = ListUtils::Random(*matchHints);
    tilePositions = {hint.swapTarget, hint.swapDestination};
    FireProjectile(AttackBullet, ProjectileStart(), hint.swapTarget, [this, hint] {
        if (PuzzleGrid* board = Grid()) board->TrySwapTiles(hint.swapTarget, hint.swapDestination, false);
    });
    // This one has no callback, so the swap is tried once, by the projectile sent to swapTarget.
    FireProjectile(AttackBullet, ProjectileStart(), hint.swapDestination);
}

void MirraxAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    SimulationHintFinder finder;
    const std::vector<Hint>& swaps = finder.FindSwaps(grid);
    if (swaps.empty()) return;
    const Hint& swap =
        swaps[static_cast<std::size_t>(TwinRandom::Get().Next(static_cast<int>(swaps.size())))];
    SimulatedTile& a = grid.At(swap.swapOrigin);
    SimulatedTile& b = grid.At(swap.swapDestination);
    // std::swap exchanges the whole tiles, their position fields included. Move then gives each
    // the cell it now stands in; without it the tile at swapOrigin would still claim
    // swapDestination.
    std::swap(a, b);
    a.Move(swap.swapOrigin);
    b.Move(swap.swapDestination);
}

void SignaraAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    const std::optional<std::vector<TileMove>> moves = grid->ShuffleBoardStable(TileType::Basic, {});
    if (!moves) return;
    for (const TileMove& move : *moves) {
        // A tile dealt its own cell again gets no path and is not reported; one that goes from (2,
        // 3) to (4, 1) is reported as (4, 1).
        if (move.origin == move.destination) continue;
        FirePath(AttackBullet, Vec3(move.origin), Vec3(move.destination));
        tilePositions.push_back(move.destination);
    }
}

void SignaraAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    SimulationShuffler shuffler;
    shuffler.Init(ShufflerSeed());
    shuffler.ShuffleStable(grid);
}

void GalethraWeatherAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    const float total =
        std::accumulate(effectChances.begin(), effectChances.end(), 0.0f,
                        [](float sum, const GalethraTargetChance& c) { return sum + c.weight; });
    // The draw is walked down through the weights. With weights 1 for Column and 3 for Row the
    // total is 4; a draw of 2.5 leaves 1.5 after Column and −1.5 after Row, so Row is chosen. The
    // weights need not add up to 1. An empty list chooses nothing.
    float r = SharedRandom().Range(0.0f, total);
    const GalethraTargetChance* chosen = nullptr;
    for (const GalethraTargetChance& chance : effectChances) {
        r -= chance.weight;
        if (r <= 0) {
            chosen = &chance;
            break;
        }
    }
    if (!chosen) return;
    const int width = grid->GridWidth();
    const int height = grid->GridHeight();
    if (chosen->target == GalethraWeatherTarget::Column) {
        const int x = SharedRandom().Range(0, width);
        if (WindVertVFX.IsValid()) {
            VFXExtensions::Play(WindVertVFX, Vec3(static_cast<float>(x) + 0.5f, height * 0.5f + 0.5f, 0));
        }
        grid->ShuffleColumnUnstable(x, TileType::Basic, activationSound);
        for (IPuzzleTile* tile : Query(
                 *grid, [x](const IPuzzleTile& tile) { return tile.Position().x == x && IsBasic(&tile); })) {
            tilePositions.push_back(tile->Position());
        }
        return;
    }
    const int y = SharedRandom().Range(0, height);
    if (WindHorizVFX.IsValid()) {
        VFXExtensions::Play(WindHorizVFX, Vec3(width * 0.5f + 0.5f, static_cast<float>(y) + 0.5f, 0));
    }
    grid->ShuffleRowUnstable(y, TileType::Basic, activationSound);
    for (IPuzzleTile* tile :
         Query(*grid, [y](const IPuzzleTile& tile) { return tile.Position().y == y && IsBasic(&tile); })) {
        tilePositions.push_back(tile->Position());
    }
}

void GalethraWeatherAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    Random& random = TwinRandom::Get();
    SimulationShuffler shuffler;
    shuffler.Init(random.Range(0, 1 << 30));
    float total = 0;
    for (const GalethraTargetChance& chance : effectChances)
        total += chance.weight;
    // The same walk as in Activate, so both forms weigh the targets alike. The shuffler's seed is
    // drawn before it, and the column or row after it.
    double r = random.NextDouble() * total;
    for (const GalethraTargetChance& chance : effectChances) {
        r -= chance.weight;
        if (r > 0) continue;
        if (chance.target == GalethraWeatherTarget::Column) {
            shuffler.ShuffleColumn(random.Range(0, grid.Width()), grid);
        } else {
            shuffler.ShuffleRow(random.Range(0, grid.Height()), grid);
        }
        return;
    }
}

namespace {

// Special tiles are not ruled out here, only obstacles and jailed ones. The simulated form keeps
// its own copy of this rule in breakable, so the two have to change together.
bool IsBreakable(const IPuzzleTile& tile) {
    return IsValid(&tile) && tile.Color() != TileColor::Obstacle && !IsJailed(tile);
}

} // namespace

void GravolithAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    const int width = grid->GridWidth();
    const int height = grid->GridHeight();
    // Two cells of margin keep the whole 5 × 5 area on the board: at width 7 the centre's x is 2
    // to 4, and a board under 5 wide or high has no centre, so nothing happens.
    IPuzzleTile* centre = ListUtils::Random(Query(*grid, [width, height](const IPuzzleTile& tile) {
        const Int2 at = tile.Position();
        return at.x >= 2 && at.x < width - 2 && at.y >= 2 && at.y < height - 2 && IsBreakable(tile);
    }));
    if (!centre) return;
    const Int2 middle = centre->Position();
    std::vector<TileHandle> area;
    for (IPuzzleTile* tile : Query(*grid, [middle](const IPuzzleTile& tile) {
             const Int2 at = tile.Position();
             return std::abs(at.x - middle.x) <= 2 && std::abs(at.y - middle.y) <= 2 && IsBreakable(tile);
         })) {
        area.emplace_back(tile);
        tilePositions.push_back(tile->Position());
    }
    // area and tilePositions were filled side by side, so index i is the same tile in both as long
    // as the list started empty. The centre passed IsBreakable and so is in the area itself, which
    // is why one projectile finds middle and carries the break for all.
    for (std::size_t i = 0; i < area.size(); ++i) {
        std::function<void()> hit;
        if (tilePositions[i] == middle) {
            hit = [this, area] {
                PuzzleGrid* board = Grid();
                if (!board) return;
                std::vector<IPuzzleTile*> tiles;
                // Tiles that went away during the flight are left out; the rest are broken in one
                // call.
                for (const TileHandle& handle : area) {
                    if (IPuzzleTile* tile = handle.Get()) tiles.push_back(tile);
                }
                board->BreakTiles(tiles);
            };
        }
        FireProjectile(AttackBullet, ProjectileStart(), tilePositions[i], std::move(hit));
    }
}

void GravolithAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    // The blast breaks what the live one breaks: every cell of the 5 × 5 area round a centre that it could
    // break, one hit each. Its holes fill as the run lets the board fall.
    const auto breakable = [](const SimulatedTile& tile) {
        return tile.color() != TileColor::Obstacle && !HasAny(tile.decoratorType(), TileDecoratorType::Jail);
    };
    const int width = grid.Width();
    const int height = grid.Height();
    const std::optional<Int2> centre = TwinRandom::Pick(Cells(grid, [&](const SimulatedTile& tile) {
        const Int2 at = tile.position;
        return at.x >= 2 && at.x < width - 2 && at.y >= 2 && at.y < height - 2 && breakable(tile);
    }));
    if (!centre) return;
    // The list is complete before the first Break, so breaking one tile cannot change which others
    // are hit.
    for (const Int2 cell : Cells(grid, [&](const SimulatedTile& tile) {
             const Int2 at = tile.position;
             return std::abs(at.x - centre->x) <= 2 && std::abs(at.y - centre->y) <= 2 && breakable(tile);
         })) {
        grid.At(cell).Break();
    }
}

void ClockrendAbility::Activate(std::vector<Int2>& tilePositions) {
    EnemyAbility::Activate(tilePositions);
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    const Vec3 enemy = ProjectileStart() - Vec3(0.5f, 0.5f, 0);
    std::vector<IPuzzleTile*> targets;
    const std::vector<IPuzzleTile*> specials =
        Query(*grid, [](const IPuzzleTile& tile) { return IsValid(&tile) && IsSpecial(tile); });
    // A special tile anywhere takes precedence, and one of them is drawn. The box is used only on
    // a board without specials, and its centre may lie at an edge, unlike Gravolith's.
    if (!specials.empty()) {
        IPuzzleTile* special = ListUtils::Random(specials);
        targets = {special};
        FirePath(AbsorbBullet, Vec3(special->Position()), enemy);
    } else {
        IPuzzleTile* centre =
            ListUtils::Random(Query(*grid, [](const IPuzzleTile& tile) { return IsValid(&tile); }));
        if (!centre) return;
        const CellPredicate inBox = BoxClears::TileCheck(centre->Position(), 1);
        targets = Query(
            *grid, [&inBox](const IPuzzleTile& tile) { return IsValid(&tile) && inBox(tile.Position()); });
        FirePath(AbsorbBoxBullet, Vec3(centre->Position()), enemy);
    }
    for (IPuzzleTile* tile : targets) {
        // A tile in the box that is neither basic nor special is neither changed nor reported.
        if (!IsBasicOrSpecial(*tile)) continue;
        tilePositions.push_back(tile->Position());
        // The tile is first made a plain one of its own colour, without decorator and with a life
        // of 1, so that the clear below meets no special type or jail.
        TransformAt(tile->Position(), {tile->Color(), TileType::Basic, TileDecoratorType::None, 1},
                    activationSound, true);
    }
    CustomClears::ClearMultiple(tilePositions);
    grid->TryResolve();
}

void ClockrendAbility::Simulate(SimulatedGrid& grid, SimulatedGridDecorators& /*gridDecorators*/) {
    std::vector<Int2> targets;
    const std::optional<Int2> special = TwinRandom::Pick(
        Cells(grid, [](const SimulatedTile& tile) { return HasAny(tile.type(), TileType::SpecialTile); }));
    if (special) {
        targets = {*special};
    } else {
        const std::optional<Int2> centre =
            TwinRandom::Pick(Cells(grid, [](const SimulatedTile&) { return true; }));
        if (!centre) return;
        // Cells beyond the edge drop out: round a corner such as (0, 0) at most 4 of the 9 remain.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const Int2 cell = *centre + Int2{dx, dy};
                // Every cell of the board in the box, holes too; a gap in the board's shape stays one.
                if (SimulationExtensions::ContainsPoint(grid, cell) && !grid.At(cell).IsEmpty())
                    targets.push_back(cell);
            }
        }
    }
    // Become comes before Break, so what breaks is a plain tile with a life of 1 and not the
    // special or jailed one.
    for (const Int2 cell : targets) {
        SimulatedTile& tile = grid.At(cell);
        Become(grid, cell, {tile.color(), TileType::Basic, TileDecoratorType::None, 1});
        grid.At(cell).Break();
    }
}

} // namespace varelon
