#include "battle/charms/special_spawn_charm_effects.h"

#include "battle/charms/charm_effect_loader.h"
#include "battle/charms/simulation_jewel_tracker.h"
#include "board/grid/puzzle_grid.h"
#include "board/requests/tile_requests.h"
#include "core/collections/list_utils.h"
#include "core/messages/message_center.h"

#include <algorithm>

namespace varelon {
namespace {

bool IsHeld(const TilePos& tile) {
    return tile.HasDecorator(TileDecoratorType::Jail);
}

bool IsSpecial(const TilePos& tile) {
    return HasAny(tile.type, TileType::SpecialTile);
}

bool IsPlainOrSpecial(const TilePos& tile) {
    return tile.IsValid() && (tile.IsType(TileType::Basic) || IsSpecial(tile));
}

/// Stable, so that the shuffle decides among equals.
void MoveFirst(std::vector<TilePos>& candidates, const TilePosPredicate& first) {
    std::ranges::stable_sort(candidates, std::greater<>(),
                             [&first](const TilePos& tile) { return first(tile); });
}

} // namespace

SpecialSpawnCharmEffect::SpecialSpawnCharmEffect()
    : possibleTileTypes{TileType::ColumnClear, TileType::RowClear, TileType::BoxClear, TileType::ColorClear,
                        TileType::Transform} {}

void SpecialSpawnCharmEffect::Activate(CharmEffectLoader& loader) {
    AnnounceTargets(loader);
}

std::vector<TilePos> SpecialSpawnCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    return ChooseTargets(tracker, ListUtils::Generator(), typesToSpawn);
}

std::vector<TilePos> SpecialSpawnCharmEffect::ChooseTargets(IPlayerAbilityTracker& tracker, Random& chance,
                                                            std::deque<TileType>& kinds) const {
    const PuzzleGoal& goal = tracker.GetPuzzleData().puzzleGoal;
    const std::vector<TilePosMatch> hints = tracker.GetHintMatchs();
    kinds.clear();

    std::vector<TilePos> chosen;
    std::vector<TileType> bag;
    for (int pass = 0; pass < SpawnCount(); ++pass) {
        // One bag for the whole firing, so that its specials are all of different kinds.
        if (bag.empty()) {
            bag = possibleTileTypes;
            ListUtils::Shuffle(bag, chance);
        }
        if (bag.empty()) break;
        const TileType kind = bag.back();
        bag.pop_back();
        kinds.push_back(kind);

        const auto fresh = [&chosen](const TilePos& tile) {
            return std::ranges::none_of(chosen,
                                        [&tile](const TilePos& other) { return other.pos == tile.pos; });
        };
        const auto query = [&](const TilePosPredicate& predicate) {
            return tracker.QueryGrid([&](const TilePos& tile) { return fresh(tile) && predicate(tile); });
        };

        // Beside a special it could be swapped with at once, for a double.
        const TilePosPredicate doubles = CanBeDoubleSpecial(tracker);
        std::vector<TilePos> candidates =
            query([&doubles](const TilePos& tile) { return tile.CanSwap() && doubles(tile); });
        const bool doubleSpots = !candidates.empty();

        // Where the special would strike the objective; items to bring down come first.
        if (candidates.empty() && goal.HasGoalType(PuzzleObjective::ItemDrop)) {
            candidates = query(IsSpecialSpawnObjectiveTarget(kind, PuzzleObjective::ItemDrop, tracker));
        }
        if (candidates.empty()) {
            const TilePosPredicate primary =
                IsSpecialSpawnObjectiveTarget(kind, goal.primaryGoal.objective, tracker);
            const TilePosPredicate secondary =
                IsSpecialSpawnObjectiveTarget(kind, goal.secondaryGoal.objective, tracker);
            candidates = query([&](const TilePos& tile) { return primary(tile) || secondary(tile); });
        }
        // A jailed tile would only free its jail, so any plain or special tile will do as well.
        if (candidates.empty() || std::ranges::all_of(candidates, IsHeld)) {
            candidates = query(IsPlainOrSpecial);
        }
        if (candidates.empty()) continue;

        if (candidates.size() > 1) {
            ListUtils::Shuffle(candidates, chance);
            if (!doubleSpots) {
                MoveFirst(candidates,
                          [&hints](const TilePos& tile) { return IsPotentialMatchTile(tile, hints); });
            } else {
                MoveFirst(candidates, [](const TilePos& tile) { return !IsSpecial(tile); });
            }
            MoveFirst(candidates, [](const TilePos& tile) { return !IsHeld(tile); });
        }
        chosen.push_back(candidates.front());
    }
    return chosen;
}

TileType SpecialSpawnCharmEffect::NextKind(std::deque<TileType>& kinds, Random& chance) const {
    if (kinds.empty()) return ListUtils::Random(possibleTileTypes, chance);
    const TileType kind = kinds.front();
    kinds.pop_front();
    return kind;
}

void SpecialSpawnCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    for (const TileHandle& handle : tiles) {
        // The kinds stay in step with the tiles, even past one that has left the board since.
        const TileType kind = NextKind(typesToSpawn, ListUtils::Generator());
        IPuzzleTile* tile = handle.Get();
        if (!tile) continue;
        const TileData special(tile->Color(), GetTransformTargetType(tile->SpecialType(), kind),
                               tile->DecoratorType(), 1);
        TileTransformMessage::SendImmediate(
            special, [handle](const IPuzzleTile& candidate) { return handle.Is(&candidate); }, nullptr,
            activationSound, false);
    }
    grid.TryResolve();
}

void SpecialSpawnCharmEffect::Simulate(SimulationJewelTracker& jewelTracker,
                                       std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    tilesToBreak.reset();
    // Nothing of the run is kept on the asset, which other runs may be using at the same time.
    std::deque<TileType> kinds;
    Random& chance = jewelTracker.Chance();
    for (const TilePos& target : ChooseTargets(jewelTracker, chance, kinds)) {
        SimulatedTile tile = jewelTracker.GetTile(target);
        tile.tileData.specialType = GetTransformTargetType(tile.type(), NextKind(kinds, chance));
        jewelTracker.SetTile(tile, target.pos);
    }
}

void SignaraCharmEffect::Activate(CharmEffectLoader& loader) {
    // Queued, so the targets below are chosen on the board as it is before the shuffle.
    MessageCenter::QueueMessage<MessageID::AbilityShuffle>(true);
    AnnounceTargets(loader);
}

void SilentoCharmEffect::Activate(CharmEffectLoader& loader) {
    AnnounceTargets(loader);
    MessageCenter::QueueMessage<MessageID::ActivateItem>(ListUtils::Random(pokeZuvisIds));
}

} // namespace varelon
