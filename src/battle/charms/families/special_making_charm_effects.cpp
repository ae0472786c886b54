/*
 * Chooses tiles on the puzzle board and turns them into special tiles; one charm also recolours
 * tiles and another also breaks some. GetTargets queries the tracker, ranks or shuffles what it
 * finds and returns a list of cells. ApplyEffects later takes handles to those tiles, rewrites
 * them and asks the grid to resolve, while Simulate calls the same GetTargets on a simulation
 * tracker and writes its changes there. Where a charm does two things to its targets, the order of
 * the list carries the split, so selection and application must be changed together.
 */
#include "battle/charms/families/special_making_charm_effects.h"

#include "battle/charms/simulation_jewel_tracker.h"
#include "board/grid/puzzle_grid.h"
#include "core/collections/list_utils.h"
#include "platform/library/log.h"

#include <algorithm>

namespace varelon {

using namespace CharmTargeting;

namespace {

constexpr const char* kOneTile = "not enough adjacent tiles! sending message with one tile...";

const auto kNotSpecial = [](const TilePos& tile) { return !IsSpecial(tile); };

/// Free to swap and plain or special: one half of a pair that a swap combines.
bool IsSwappablePlainOrSpecial(const TilePos& tile) {
    return tile.tileLife != 0 && tile.type != TileType::Empty && tile.CanSwap() &&
           (tile.IsType(TileType::Basic) || IsSpecial(tile));
}

bool AnyNeighbour(IPlayerAbilityTracker& tracker, const TilePos& tile, const TilePosPredicate& predicate) {
    const std::vector<TilePos> neighbours = tracker.GetAdjacentTiles(tile.pos);
    return std::ranges::any_of(neighbours, predicate);
}

std::vector<TilePos> WithoutCells(std::vector<TilePos> tiles, const std::vector<TilePos>& taken) {
    std::erase_if(tiles,
                  [&taken](const TilePos& tile) { return std::ranges::find(taken, tile) != taken.end(); });
    return tiles;
}

/// The special that a tile of this type becomes, drawn from the kinds.
TileType Upgraded(TileType type, const std::vector<TileType>& kinds) {
    // A kind is drawn at each call, so two tiles of one firing can end up different. The old type
    // goes in as well, since the result is worked out from both.
    return CharmEffect::GetTransformTargetType(type, ListUtils::Random(kinds));
}

} // namespace

// ---- Pairs

std::vector<TilePos> PairingCharmEffect::ChoosePairs(IPlayerAbilityTracker& tracker, int sets) {
    // CanBeTransformed is virtual, so the running charm decides what may be a first tile: Hummex
    // narrows it to swappable plain tiles, while Shellon's level C keeps the inherited rule.
    const auto transformable = [this](const TilePos& tile) { return CanBeTransformed(tile); };
    const auto hasSwapper = [&](const TilePos& tile) { return AnyNeighbour(tracker, tile, transformable); };
    const PuzzleGoal& goal = tracker.GetPuzzleData().puzzleGoal;

    // The searches below go from best to weakest, and a later one runs only while the list is
    // still empty. A single good tile therefore ends the search, even when two sets are wanted.
    std::vector<TilePos> candidates;
    if (goal.HasGoalType(PuzzleObjective::ItemDrop)) {
        const TilePosPredicate nearItem = IsAboveOrBelowDropItem(tracker, std::nullopt);
        candidates = tracker.QueryGrid(
            [&](const TilePos& tile) { return transformable(tile) && nearItem(tile) && hasSwapper(tile); });
    }
    if (candidates.empty()) {
        candidates = tracker.QueryGrid([&](const TilePos& tile) {
            return transformable(tile) && hasSwapper(tile) &&
                   AnyNeighbour(tracker, tile, [](const TilePos& other) { return IsSpecial(other); });
        });
    }
    if (candidates.empty()) {
        const TilePosPredicate primary =
            IsSpecialSpawnObjectiveTarget(TileType::CrossClear, goal.primaryGoal.objective, tracker);
        const TilePosPredicate secondary =
            IsSpecialSpawnObjectiveTarget(TileType::CrossClear, goal.secondaryGoal.objective, tracker);
        candidates = tracker.QueryGrid([&](const TilePos& tile) {
            return transformable(tile) && hasSwapper(tile) && (primary(tile) || secondary(tile));
        });
    }
    if (candidates.empty()) {
        // The last resort no longer asks CanBeTransformed, so here a special can become a first
        // tile for Hummex too.
        candidates = tracker.QueryGrid([&](const TilePos& tile) {
            return IsSwappablePlainOrSpecial(tile) && AnyNeighbour(tracker, tile, IsSwappablePlainOrSpecial);
        });
    }
    Rank(candidates, {First(kNotSpecial)});

    std::vector<TilePos> chosen;
    // The clamp comes before the cast, because a negative count would wrap to a huge unsigned one.
    // With two sets asked for and one candidate, the loop runs once.
    for (std::size_t set = 0; set < static_cast<std::size_t>(std::max(sets, 0)) && set < candidates.size();
         ++set) {
        chosen.push_back(candidates[set]);
        std::vector<TilePos> partners = tracker.GetAdjacentTiles(candidates[set].pos);
        std::erase_if(partners, [](const TilePos& tile) { return !IsSwappablePlainOrSpecial(tile); });
        // `chosen` already holds this first tile and the earlier pairs, so a partner is never a
        // tile picked before it.
        partners = WithoutCells(std::move(partners), chosen);
        if (partners.empty()) {
            Log::Warning(kOneTile);
            // The first tile stays in the list, so callers must accept an odd number of targets.
            continue;
        }
        Rank(partners, {First(kNotSpecial)});
        chosen.push_back(partners.front());
    }
    return chosen;
}

// ---- Hummex

HummexCharmEffect::HummexCharmEffect() : possibleTileTypes{TileType::ColumnClear, TileType::RowClear} {}

// A count of one means that ChoosePairs found a first tile but no partner; a count of zero passes
// without a warning.
void HummexCharmEffect::Activate(CharmEffectLoader& loader) {
    // The count comes back from this firing's own choice: a simulated run chooses on the same charm.
    if (AnnounceTargets(loader) == 1) Log::Warning(kOneTile);
}

bool HummexCharmEffect::CanBeTransformed(const TilePos& tile) const {
    return tile.tileLife != 0 && tile.type != TileType::Empty && tile.CanSwap() &&
           tile.IsType(TileType::Basic);
}

std::vector<TilePos> HummexCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    return ChoosePairs(tracker, targetSetCount());
}

void HummexCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    for (const TileHandle& tile : tiles) {
        if (!tile) continue;
        // Colour and decorator are carried over and life is set to 1. The kind is drawn per tile,
        // so a pair may become two rows, two columns or one of each.
        const TileData line(tile->Color(), Upgraded(tile->SpecialType(), possibleTileTypes),
                            tile->DecoratorType(), 1);
        Transform(tile, line, activationSound, false);
    }
    grid.TryResolve();
}

void HummexCharmEffect::Simulate(SimulationJewelTracker& jewelTracker,
                                 std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    tilesToBreak.reset();
    for (const TilePos& target : GetTargets(jewelTracker)) {
        SimulatedTile tile = jewelTracker.GetTile(target);
        tile.tileData.specialType = Upgraded(tile.type(), possibleTileTypes);
        jewelTracker.SetTile(tile, target.pos);
    }
}

// ---- Shellon

std::vector<TilePos> ShellonCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    const PuzzleGoal& goal = tracker.GetPuzzleData().puzzleGoal;
    const std::vector<TilePosMatch> hints = tracker.GetHintMatchs();
    const auto inMove = [&hints](const TilePos& tile) { return IsPotentialMatchTile(tile, hints); };

    const TilePosPredicate doubles = CanBeDoubleSpecial(tracker);
    std::vector<TilePos> candidates =
        tracker.QueryGrid([&](const TilePos& tile) { return doubles(tile) && tile.CanSwap(); });
    // Remembered now, because the later searches refill `candidates` and the ranking must know
    // whether the first search supplied them.
    const bool noDoubles = candidates.empty();

    if (candidates.empty() && goal.HasGoalType(PuzzleObjective::ItemDrop)) {
        candidates = tracker.QueryGrid(
            IsSpecialSpawnObjectiveTarget(kTargetTileType, PuzzleObjective::ItemDrop, tracker));
    }
    if (candidates.empty()) {
        const TilePosPredicate primary =
            IsSpecialSpawnObjectiveTarget(kTargetTileType, goal.primaryGoal.objective, tracker);
        const TilePosPredicate secondary =
            IsSpecialSpawnObjectiveTarget(kTargetTileType, goal.secondaryGoal.objective, tracker);
        candidates = tracker.QueryGrid([&](const TilePos& tile) { return primary(tile) || secondary(tile); });
    }
    if (candidates.empty()) candidates = tracker.QueryGrid(inMove);

    if (noDoubles) {
        // When the hint search supplied the candidates, they tie on `inMove` and plain tiles come
        // first. Among goal tiles, being part of a move outranks being plain.
        Rank(candidates, {First(inMove), First(kNotSpecial)});
    } else {
        Rank(candidates, {First(kNotSpecial)});
    }
    return KeepFirst(std::move(candidates), 1);
}

std::vector<TilePos> ShellonCharmEffectC::GetTargets(IPlayerAbilityTracker& tracker) {
    return ChoosePairs(tracker, 1);
}

void ShellonCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    for (const TileHandle& tile : tiles) {
        if (!tile) continue;
        const TileData box(tile->Color(), GetTransformTargetType(tile->SpecialType(), kTargetTileType),
                           tile->DecoratorType(), 1);
        Transform(tile, box, activationSound, false);
    }
    grid.TryResolve();
}

void ShellonCharmEffect::Simulate(SimulationJewelTracker& jewelTracker,
                                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    tilesToBreak.reset();
    for (const TilePos& target : GetTargets(jewelTracker)) {
        SimulatedTile tile = jewelTracker.GetTile(target);
        // Only the special type changes in the simulation; colour, decorator and life stay as they
        // were, while the live tile is set to life 1.
        tile.tileData.specialType = GetTransformTargetType(tile.type(), kTargetTileType);
        jewelTracker.SetTile(tile, target.pos);
    }
}

// ---- Sabrath

SabrathCharmEffect::SabrathCharmEffect() : specialTileTypesToSpawn(SpecialKinds()) {}

std::vector<TilePos> SabrathCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    const int specials = std::max(0, DrawCount(minTargetCount(), maxTargetCount()));
    // Cells meant to become specials go to the front of the list, since ApplyEffects tells the two
    // groups apart by position alone.
    std::vector<TilePos> chosen = tracker.QueryGrid([](const TilePos& tile) {
        return tile.tileLife != 0 && (tile.IsType(TileType::Basic) || IsSpecial(tile));
    });
    ListUtils::Shuffle(chosen);
    chosen = KeepFirst(std::move(chosen), static_cast<std::size_t>(specials));

    // Red tiles are left out, as recolouring would not change their colour, and tiles already
    // chosen are removed so that no cell is listed twice.
    std::vector<TilePos> recolours = WithoutCells(tracker.QueryGrid([](const TilePos& tile) {
        return tile.tileLife != 0 && tile.type != TileType::Empty && tile.IsType(TileType::Basic) &&
               tile.color != kTargetTileColor;
    }),
                                                  chosen);
    ListUtils::Shuffle(recolours);
    const auto total = static_cast<std::size_t>(specials + std::max(0, maxBasicZuviCount()));
    while (chosen.size() < total && !recolours.empty()) {
        // The tile is copied before the erase, which invalidates `at`. Taking it out of the pool
        // keeps it from being drawn again.
        const auto at = recolours.begin() + ListUtils::Generator().Next(static_cast<int>(recolours.size()));
        chosen.push_back(*at);
        recolours.erase(at);
    }
    return chosen;
}

void SabrathCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    // The last `maxBasicZuviCount` tiles turn red; those before them become specials.
    const int specials = static_cast<int>(tiles.size()) - maxBasicZuviCount();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TileHandle& tile = tiles[i];
        if (!tile) continue;
        // With eight tiles and a count of 5, indices 0 to 2 become specials and 3 to 7 turn red.
        // An empty handle still uses up its index.
        const bool special = static_cast<int>(i) < specials;
        const TileData data =
            special ? TileData(tile->Color(), Upgraded(tile->SpecialType(), specialTileTypesToSpawn),
                               tile->DecoratorType(), 1)
                    : TileData(kTargetTileColor, GetTransformTargetType(tile->SpecialType(), kTargetTileType),
                               tile->DecoratorType(), 1);
        Transform(tile, data, activationSound, true);
    }
    grid.TryResolve();
}

void SabrathCharmEffect::Simulate(SimulationJewelTracker& jewelTracker,
                                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    tilesToBreak.reset();
    for (const TilePos& target : GetTargets(jewelTracker)) {
        // The tile is rebuilt rather than edited: red, without a decorator and with its old life.
        // This covers the leading cells too, which the live board turns into specials.
        const SimulatedTile old = jewelTracker.GetTile(target);
        const TileData red(kTargetTileColor, GetTransformTargetType(old.type(), kTargetTileType),
                           TileDecoratorType::None, old.tileData.tileLife);
        jewelTracker.SetTile(SimulatedTile(red, target.pos), target.pos);
    }
}

// ---- Mordarro

MordarroCharmEffect::MordarroCharmEffect()
    : availableColors{TileColor::Black, TileColor::Green,  TileColor::Yellow,
                      TileColor::Red,   TileColor::Purple, TileColor::Orange},
      specialTileTypesToSpawn(SpecialKinds()) {}

namespace {

// GetTargets and Simulate both count with this test, and ApplyEffects spells out its counterpart
// for live tiles. The three must agree, or the border between broken and upgraded tiles moves.
bool IsPlainOrSpecialOf(const TilePos& tile, TileColor color) {
    return tile.tileLife != 0 && (tile.IsType(TileType::Basic) || IsSpecial(tile)) && tile.color == color;
}

} // namespace

std::vector<TilePos> MordarroCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    // The colour is drawn without a look at the board; if no tile has it, the list stays empty and
    // the charm has no targets.
    const TileColor color = ListUtils::Random(availableColors);
    std::vector<TilePos> chosen =
        tracker.QueryGrid([color](const TilePos& tile) { return IsPlainOrSpecialOf(tile, color); });
    ListUtils::Shuffle(chosen);
    // Rounds down: of 15 tiles 7 are kept, and a single tile gives none.
    chosen.resize(chosen.size() / 2);

    const std::size_t broken = chosen.size();
    // Excludes just the tiles to break, so the other half of the chosen colour may still be
    // upgraded.
    std::vector<TilePos> others = WithoutCells(tracker.QueryGrid([](const TilePos& tile) {
        return tile.tileLife != 0 && (tile.IsType(TileType::Basic) || IsSpecial(tile));
    }),
                                               chosen);
    ListUtils::Shuffle(others);
    // At least 1, as it divides the count below. With 20 tiles of the colour, 10 are broken, which
    // gives 10 / 7 = 1 special, or 10 / 5 = 2 at level C.
    const std::size_t rate = static_cast<std::size_t>(std::max(1, kSpecialTileRate()));
    others = KeepFirst(std::move(others), broken / rate);
    chosen.insert(chosen.end(), others.begin(), others.end());
    return chosen;
}

void MordarroCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    // The first handle must be present, because its colour tells which one was drawn. In a list
    // that is not empty the first entry is a tile to break, since upgrades are added only when
    // some tiles are to be broken.
    if (!tiles.empty() && tiles.front()) {
        // Counted again on the board as it is now, as the choice was.
        const TileColor color = tiles.front()->Color();
        const std::size_t ofColor =
            grid.QueryGrid([color](IPuzzleTile* tile) {
                    const TileType type = tile->SpecialType();
                    return tile->IsTileValid() && tile->Color() == color &&
                           (type == TileType::Basic || HasAny(type, TileType::Basic | TileType::SpecialTile));
                })
                .size();
        // Worked out before the loop alters the board. If 15 tiles have the colour, indices 0 to 6
        // are broken and the rest are upgraded.
        const std::size_t broken = ofColor / 2;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const TileHandle& tile = tiles[i];
            if (!tile) continue;
            if (i < broken) {
                grid.BreakTileAtPosition(tile->Position());
            } else {
                const TileData special(tile->Color(), Upgraded(tile->SpecialType(), specialTileTypesToSpawn),
                                       tile->DecoratorType(), 1);
                Transform(tile, special, activationSound, true);
            }
        }
    }
    grid.TryResolve();
}

void MordarroCharmEffect::Simulate(SimulationJewelTracker& jewelTracker,
                                   std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    tilesToBreak.reset();
    const std::vector<TilePos> targets = GetTargets(jewelTracker);
    if (targets.empty()) return;

    const TileColor color = targets.front().color;
    // Has to be counted before SetTile changes the tracker, and halved the same way as in
    // GetTargets.
    const std::size_t broken =
        jewelTracker.QueryGrid([color](const TilePos& tile) { return IsPlainOrSpecialOf(tile, color); })
            .size() /
        2;
    tilesToBreak.emplace();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SimulatedTile tile = jewelTracker.GetTile(targets[i]);
        if (i < broken) {
            // Tiles to break are handed back in the list and left as they are on the tracker,
            // while upgraded ones are written to it at once.
            tilesToBreak->push_back(tile);
        } else {
            tile.tileData.specialType = Upgraded(tile.type(), specialTileTypesToSpawn);
            jewelTracker.SetTile(tile, targets[i].pos);
        }
    }
}

} // namespace varelon
