/*
 * Picks cells that hold blockers or jails and rewrites the tiles there, on the live board and on a
 * simulated one. GetTargets chooses cells through a tracker; ApplyEffects later gets handles to
 * tiles, skips those that have gone, sends the changes through Transform and lets the grid
 * resolve. Corvel and Sandkhan share ChooseBlockers, while Patrolex draws at random among jails.
 * Simulate runs GetTargets on the simulation tracker and writes the outcome back with SetTile,
 * leaving tilesToBreak without a value. Sandkhan and Patrolex check the board again in
 * ApplyEffects, so they may take another branch there than GetTargets did.
 */
#include "battle/charms/families/blocker_conversion_charm_effects.h"

#include "battle/charms/simulation_jewel_tracker.h"
#include "board/grid/puzzle_grid.h"
#include "core/collections/list_utils.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace varelon {

using namespace CharmTargeting;

namespace {

// A cell of this type with no life left does not count as an item.
bool IsDropItem(const TilePos& tile) {
    return tile.tileLife != 0 && tile.IsType(TileType::Dropstacle);
}

// Diagonals and the cell itself count: (4,4) is near (5,5) but not near (6,4), where x differs by
// 2. An empty list gives false.
bool Near(const TilePos& tile, const std::vector<TilePos>& cells) {
    return std::ranges::any_of(cells, [&tile](const TilePos& cell) {
        return std::abs(cell.pos.x - tile.pos.x) <= 1 && std::abs(cell.pos.y - tile.pos.y) <= 1;
    });
}

/// The kinds of tile that Sandkhan counts as blockers; the goal tiles share their bits.
constexpr TileType kSandkhanBlockers =
    TileType::Multiplier | TileType::PlateObstacle | TileType::TrashObstacle | TileType::Dropstacle;

// The decorator is tested before its life is read, so PatrolexCharmEffect::ApplyEffects can read
// the life of a tile that passed without testing the decorator again.
bool IsJailedExactly(const IPuzzleTile& tile) {
    return tile.IsTileValid() && tile.DecoratorType() == TileDecoratorType::Jail && tile.Decorator() &&
           tile.Decorator()->Life() != 0;
}

} // namespace

// A jailed tile that is no special qualifies whatever its colour. A jailed special falls through
// to the last test and needs the Obstacle colour bit without a SpecialVariant bit.
bool BlockerConversionCharmEffect::CanBeTransformed(const TilePos& tile) const {
    if (!tile.IsValid()) return false;
    if (tile.decoratorType == TileDecoratorType::Jail && !IsSpecial(tile)) return true;
    return HasAny(tile.color, TileColor::Obstacle) && !HasAny(tile.type, TileType::SpecialVariant);
}

int BlockerConversionCharmEffect::GetAdjacentBlockerCount(const TilePos& tile,
                                                          IPlayerAbilityTracker& tracker) const {
    // Under the Fewest key in ChooseBlockers, INT_MAX sorts such a cell behind those with a real
    // count.
    if (!tile.IsValid()) return INT_MAX;
    const std::vector<TilePos> neighbours = tracker.GetAdjacentTiles(tile.pos);
    return static_cast<int>(std::ranges::count_if(neighbours, IsObstacleOrJail));
}

bool BlockerConversionCharmEffect::IsNearSpecial(const TilePos& tile, IPlayerAbilityTracker& tracker) const {
    if (!tile.IsValid() || IsSpecial(tile)) return false;
    const std::vector<TilePos> neighbours = tracker.GetAdjacentTiles(tile.pos);
    // Life is tested as well because IsSpecial looks at the type bits alone and would accept a
    // neighbour with no life left.
    return std::ranges::any_of(neighbours,
                               [](const TilePos& other) { return other.tileLife != 0 && IsSpecial(other); });
}

bool BlockerConversionCharmEffect::IsNearTargetColor(const TilePos& tile,
                                                     const std::vector<TilePosMatch>& hints) const {
    if (!tile.IsValid() || !IsPotentialMatchTile(tile, hints)) return false;
    // The colour may sit in a different hint from the one that holds this tile, so a single hint
    // with the colour is enough for tiles of other hints too.
    return std::ranges::any_of(hints, [this](const TilePosMatch& hint) {
        return std::ranges::any_of(hint.tiles,
                                   [this](const TilePos& other) { return other.IsColor(TargetColor()); });
    });
}

// Searches in steps, going on only while nothing is found. On item levels it tries convertible
// tiles that serve an item, then plain or special tiles that do; after that, convertible tiles
// anywhere, and last plain or special tiles anywhere. The list can still be empty, so callers must
// cope with that.
std::vector<TilePos> BlockerConversionCharmEffect::ChooseBlockers(IPlayerAbilityTracker& tracker,
                                                                  int count) const {
    const auto transformable = [this](const TilePos& tile) { return CanBeTransformed(tile); };
    std::vector<TilePos> candidates;

    if (HasObjective(PuzzleObjective::ItemDrop, tracker.GetPuzzleData())) {
        const TilePosPredicate isObjective = IsBelowDropItem(tracker, tracker.QueryGrid(IsDropItem));
        const std::vector<TilePos> objectiveCells = tracker.QueryGrid(isObjective);
        const auto serves = [&](const TilePos& tile) {
            return isObjective(tile) || Near(tile, objectiveCells);
        };
        candidates =
            tracker.QueryGrid([&](const TilePos& tile) { return transformable(tile) && serves(tile); });
        // This step runs before the search for blockers elsewhere, so a plain tile under or near
        // an item's cells is preferred to a blocker far from them.
        if (candidates.empty()) {
            candidates = tracker.QueryGrid(
                [&](const TilePos& tile) { return IsPlainOrSpecial(tile) && serves(tile); });
        }
    }
    if (candidates.empty()) candidates = tracker.QueryGrid(transformable);
    if (candidates.empty()) candidates = tracker.QueryGrid(IsPlainOrSpecial);
    // With no more candidates than asked for there is nothing to choose, so they go back unranked
    // and the hints are not fetched.
    if (count >= static_cast<int>(candidates.size())) return candidates;

    const std::vector<TilePosMatch> hints = tracker.GetHintMatchs();
    // The keys run from weakest to strongest, since Rank lets the last one decide. A tile beside a
    // special with 4 blockers around it beats a tile with none around it that has no special
    // beside it. The colour key settles only ties in the other two.
    Rank(candidates, {First([&](const TilePos& tile) { return IsNearTargetColor(tile, hints); }),
                      Fewest([&](const TilePos& tile) { return GetAdjacentBlockerCount(tile, tracker); }),
                      First([&](const TilePos& tile) { return IsNearSpecial(tile, tracker); })});
    // A negative count is raised to 0 before the cast; otherwise it would wrap to a huge size and
    // the whole list would be kept.
    return KeepFirst(std::move(candidates), static_cast<std::size_t>(std::max(count, 0)));
}

// ---- Corvel

std::vector<TilePos> CorvelCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    return ChooseBlockers(tracker, DrawCount(minTargetCount(), maxTargetCount()));
}

void CorvelCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    for (const TileHandle& tile : tiles) {
        if (!tile) continue;
        const TileData box(kTargetTileColor, GetTransformTargetType(tile->SpecialType(), kTargetTileType),
                           TileDecoratorType::None, 1);
        Transform(tile, box, activationSound, true);
    }
    // Resolves once, after the whole batch has been changed, and also when no handle was live.
    grid.TryResolve();
}

void CorvelCharmEffect::Simulate(SimulationJewelTracker& jewelTracker,
                                 std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    tilesToBreak.reset();
    // The targets are all chosen before the first SetTile, so a converted cell cannot influence
    // which other cells are picked.
    for (const TilePos& target : GetTargets(jewelTracker)) {
        const SimulatedTile old = jewelTracker.GetTile(target);
        const TileData box(kTargetTileColor, GetTransformTargetType(old.type(), kTargetTileType),
                           TileDecoratorType::None, old.tileData.tileLife);
        jewelTracker.SetTile(SimulatedTile(box, target.pos), target.pos);
    }
}

// ---- Sandkhan

SandkhanCharmEffect::SandkhanCharmEffect()
    : specialTileTypesToSpawn(SpecialKinds()),
      possibleColors{TileColor::Red,    TileColor::Black,  TileColor::Green,
                     TileColor::Orange, TileColor::Yellow, TileColor::Purple} {}

std::vector<TilePos> SandkhanCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    // The mask looks at tile types, so a jail around a tile of another type does not count here,
    // although ChooseBlockers may still pick that tile.
    const bool anyBlocker = !tracker
                                 .QueryGrid([](const TilePos& tile) {
                                     return tile.IsValid() && HasAny(tile.type, kSandkhanBlockers);
                                 })
                                 .empty();
    std::vector<TilePos> candidates = ChooseBlockers(tracker, DrawCount(minTargetCount(), maxTargetCount()));
    // With nothing to convert, a single tile becomes a special instead.
    if (!anyBlocker) return KeepFirst(std::move(candidates), 1);
    return candidates;
}

void SandkhanCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    // Decided now, not when the targets were chosen: the board may have changed under the projectiles.
    const bool anyBlocker =
        !grid.QueryGrid([](IPuzzleTile* tile) {
                 return tile->IsTileValid() && HasAny(tile->SpecialType(), kSandkhanBlockers);
             })
             .empty();
    if (anyBlocker) {
        // A target chosen while the board had no blocker still turns plain yellow if a blocker has
        // appeared since.
        for (const TileHandle& tile : tiles) {
            if (!tile) continue;
            const TileData plain(kTargetTileColor,
                                 GetTransformTargetType(tile->SpecialType(), kTargetTileType),
                                 TileDecoratorType::None, 1);
            Transform(tile, plain, activationSound, true);
        }
    } else if (!tiles.empty() && tiles.front()) {
        // The other targets stay as they are: if three blockers were announced and the board has
        // none left by now, one special is made, not three. When the first handle is gone, no tile
        // changes, even if later handles are live.
        const TileHandle& tile = tiles.front();
        const TileType kind = ListUtils::Random(specialTileTypesToSpawn);
        const TileColor color = ListUtils::Random(possibleColors);
        const TileData special(color, GetTransformTargetType(tile->SpecialType(), kind),
                               TileDecoratorType::None, 1);
        Transform(tile, special, activationSound, true);
    }
    grid.TryResolve();
}

void SandkhanCharmEffect::Simulate(SimulationJewelTracker& jewelTracker,
                                   std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    tilesToBreak.reset();
    // GetTargets has already cut the list to one tile when the board has no blocker, so at most
    // one tile turns yellow in that case.
    for (const TilePos& target : GetTargets(jewelTracker)) {
        const SimulatedTile old = jewelTracker.GetTile(target);
        const TileData plain(kTargetTileColor, GetTransformTargetType(old.type(), kTargetTileType),
                             TileDecoratorType::None, old.tileData.tileLife);
        jewelTracker.SetTile(SimulatedTile(plain, target.pos), target.pos);
    }
}

// ---- Patrolex

PatrolexCharmEffect::PatrolexCharmEffect() : specialTileTypesToSpawn(SpecialKinds()) {}

std::vector<TilePos> PatrolexCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    // A jail exactly: a lockbox is not worn down by this charm.
    const std::vector<TilePos> jailed = tracker.QueryGrid([](const TilePos& tile) {
        return tile.IsValid() && tile.decoratorType == TileDecoratorType::Jail && tile.decoratorLife != 0;
    });
    const int count = DrawCount(minTargetCount(), maxTargetCount());
    std::vector<TilePos> candidates = jailed.empty() ? tracker.QueryGrid(IsPlainOrSpecial) : jailed;
    // The number of jails caps the draw: 2 jails and a draw of 3 give a limit of 2. Without jails
    // the draw alone is the limit for now, and the cut to maxSpecialTileSpawn follows below, so a
    // draw of 3 leaves 3 tiles and then 1.
    const auto limit = static_cast<std::size_t>(
        std::max(0, jailed.empty() ? count : std::min(count, static_cast<int>(jailed.size()))));
    if (candidates.size() > limit) {
        ListUtils::Shuffle(candidates);
        candidates.resize(limit);
    }
    if (!jailed.empty()) return candidates;

    const auto spawns = static_cast<std::size_t>(std::max(0, maxSpecialTileSpawn()));
    if (candidates.size() > spawns) {
        ListUtils::Shuffle(candidates);
        candidates.resize(spawns);
    }
    return candidates;
}

void PatrolexCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    const bool anyJail = !grid.QueryGrid([](IPuzzleTile* tile) { return IsJailedExactly(*tile); }).empty();
    if (!anyJail) {
        // The slots go to the first handles as they come: a tile that has gone uses up its slot,
        // and no later target takes its place.
        const std::size_t spawns =
            std::min(static_cast<std::size_t>(std::max(0, maxSpecialTileSpawn())), tiles.size());
        for (std::size_t i = 0; i < spawns; ++i) {
            const TileHandle& tile = tiles[i];
            if (!tile) continue;
            const TileType kind = ListUtils::Random(specialTileTypesToSpawn);
            // The special keeps the tile's own colour, where Sandkhan draws a random one.
            const TileData special(tile->Color(), GetTransformTargetType(tile->SpecialType(), kind),
                                   TileDecoratorType::None, 1);
            Transform(tile, special, activationSound, true);
        }
    } else {
        for (const TileHandle& tile : tiles) {
            // Only a tile that still sits in a jail has layers to lose.
            if (!tile || !IsJailedExactly(*tile)) continue;
            // With a maxLayerBreak of 2, a life of 3 leaves 1 and the jail stays, while a life of
            // 2 or 1 ends at 0 and the jail goes. A life of 6 would leave 4, which the clamp
            // lowers to 3.
            const int remaining = std::clamp(tile->Decorator()->Life() - maxLayerBreak(), 0, 3);
            // The last value stays at 1 or more even when the jail is gone, and the clamp above
            // holds it to 3, so the narrowing cast loses nothing.
            const TileData worn(tile->Color(),
                                GetTransformTargetType(tile->SpecialType(), tile->SpecialType()),
                                remaining > 0 ? tile->DecoratorType() : TileDecoratorType::None,
                                static_cast<std::uint8_t>(std::max(remaining, 1)));
            Transform(tile, worn, activationSound, true);
        }
    }
    grid.TryResolve();
}

void PatrolexCharmEffect::Simulate(SimulationJewelTracker& jewelTracker,
                                   std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    tilesToBreak.reset();
    for (const TilePos& target : GetTargets(jewelTracker)) {
        // This is a local copy, so the hits reach the simulated board only through the SetTile
        // after the loop.
        SimulatedTile tile = jewelTracker.GetTile(target);
        for (int hit = 0; hit < maxLayerBreak(); ++hit) {
            tile.Break();
        }
        jewelTracker.SetTile(tile, target.pos);
    }
}

} // namespace varelon
