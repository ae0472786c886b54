/*
 * Supplies the default behaviour of a charm effect and the predicates with which effects choose
 * their cells. Most predicate makers query the grid once, keep the matching cells in the returned
 * lambda and then test one cell per call. `IsSpecialSpawnObjectiveTarget` combines the two layers:
 * `IsObjectiveTarget` says which cells matter, and a `CanBe...` maker says from where a special
 * would reach them. `AnnounceTargets` turns the chosen cells into live tiles and queues the
 * message that the loader waits for. Many of the lambdas hold `this`, and some the tracker, so
 * they must not outlive either.
 */
#include "battle/charms/charm_effect.h"

#include "battle/charms/charm_activation_message.h"
#include "battle/charms/charm_effect_loader.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"

#include <algorithm>

namespace varelon {
namespace {

// One shared bit is enough, so related kinds match each other. Where only one kind may count, as
// with ice cream, the code compares with `==` instead.
bool Matches(TileType type, TileType wanted) {
    return type == wanted || HasAny(type, wanted);
}

bool IsSpecial(TileType type) {
    return Matches(type, TileType::SpecialTile);
}

bool IsDropItem(const TilePos& tile) {
    return tile.tileLife != 0 && Matches(tile.type, TileType::Dropstacle);
}

// A list that is given but empty is taken as it is: no drop items, and no lookup. Only `nullopt`
// queries the grid.
std::vector<TilePos> DropItems(IPlayerAbilityTracker& tracker,
                               std::optional<std::vector<TilePos>> itemTiles) {
    if (itemTiles) return std::move(*itemTiles);
    return tracker.QueryGrid(IsDropItem);
}

// Lets callers run the result without first testing whether there is a predicate at all.
TilePosPredicate Nothing() {
    return [](const TilePos&) { return false; };
}

} // namespace

// Sends no `CharmEffectActivated`. The loader's firing waits for that message, so an override has
// to announce, even with an empty list.
void CharmEffect::Activate(CharmEffectLoader& /*loader*/) {
    Log::Info("{0} Activated!", Name());
}

void CharmEffect::ApplyEffect(PuzzleGrid& /*grid*/, IPuzzleTile& /*tile*/) {}

void CharmEffect::ApplyEffects(PuzzleGrid& /*grid*/, const std::vector<TileHandle>& /*tiles*/) {}

std::vector<TilePos> CharmEffect::GetTargets(IPlayerAbilityTracker& /*tracker*/) {
    return {};
}

// The predicates below call this for each cell they test, so a family that overrides it changes
// what all of them accept.
bool CharmEffect::CanBeTransformed(const TilePos& tile) const {
    return tile.tileLife != 0 && Matches(tile.type, TileType::Basic);
}

std::size_t CharmEffect::AnnounceTargets(CharmEffectLoader& loader) {
    const std::vector<TilePos> targets = GetTargets(loader);
    if (targets.empty()) Log::Warning("no tiles possible! sending message with zero tiles...");

    CharmActivationMessage message{.effect = Share(*this), .tiles = {}};
    message.tiles.reserve(targets.size());
    for (const TilePos& target : targets) {
        // The handle may be empty if the cell holds no tile now; the loader skips such entries
        // when it sends out projectiles.
        message.tiles.emplace_back(loader.GetTile(target));
    }
    MessageCenter::QueueMessage<MessageID::CharmEffectActivated>(std::move(message));
    // Counted from the cells, because the message and its list have been moved away by now.
    return targets.size();
}

bool CharmEffect::HasObjective(PuzzleObjective objective, const PuzzleData& data) {
    return data.puzzleGoal.HasGoalType(objective);
}

bool CharmEffect::IsObstacleOrJail(const TilePos& tile) {
    if (!tile.IsValid()) return false;
    if (tile.decoratorType == TileDecoratorType::Jail) return true;
    return HasAny(tile.color, TileColor::Obstacle) && !HasAny(tile.type, TileType::Dropstacle);
}

// An obstacle with 2 layers in a jail of 1, on a cell with 1 layer of glaze, gives 2 + 1 + 1 = 4.
// A plain tile with nothing on it gives 0: its own life is not counted.
int CharmEffect::GetHealth(const TilePos& tile) {
    int health = 0;
    if (HasAny(tile.color, TileColor::Obstacle) && !HasAny(tile.type, TileType::Dropstacle))
        health += tile.tileLife;
    if (tile.decoratorLife != 0 && HasAny(tile.decoratorType, TileDecoratorType::Jail))
        health += tile.decoratorLife;
    return health + tile.gridDecoratorLife;
}

// Compares positions only, so a snapshot taken at another moment still matches if its cell is part
// of a hint.
bool CharmEffect::IsPotentialMatchTile(const TilePos& tile, const std::vector<TilePosMatch>& hints) {
    return std::ranges::any_of(hints, [&](const TilePosMatch& hint) {
        return std::ranges::any_of(hint.tiles, [&](const TilePos& other) { return other.pos == tile.pos; });
    });
}

// For the specials named below, `targetType` is ignored: a row clear becomes a box clear even when
// a column clear was wanted. Any other special, such as a cross clear, becomes `targetType` like a
// plain tile.
TileType CharmEffect::GetTransformTargetType(TileType sourceType, TileType targetType) {
    if (!IsSpecial(sourceType)) return targetType;
    switch (sourceType) {
    case TileType::ColumnClear:
    case TileType::RowClear:
        return TileType::BoxClear;
    case TileType::BoxClear:
        return TileType::ColorClear;
    case TileType::ColorClear:
        return TileType::Transform;
    default:
        return targetType;
    }
}

// `spawnType` matters only for the item drop goal; the other goals give the same cells for each
// special.
TilePosPredicate CharmEffect::IsObjectiveTarget(TileType spawnType, PuzzleObjective objective,
                                                IPlayerAbilityTracker& tracker) const {
    switch (objective) {
    case PuzzleObjective::Jailbreak:
        return [](const TilePos& tile) {
            return tile.IsValid() && !HasAny(tile.type, TileType::Dropstacle) &&
                   (tile.decoratorType == TileDecoratorType::Lockbox ||
                    HasAny(tile.decoratorType, TileDecoratorType::Lockbox));
        };
    // By kind exactly, as the goals count them: the ice-cream, homework and drop kinds share a bit, which
    // would aim an ice-cream charm at homework.
    case PuzzleObjective::IceCream:
        return [](const TilePos& tile) { return tile.tileLife != 0 && tile.type == TileType::IceCream; };
    case PuzzleObjective::Glaze:
        return [](const TilePos& tile) {
            return tile.IsValid() && !HasAny(tile.type, TileType::Dropstacle) &&
                   (tile.gridDecoratorType == GridDecoratorType::Barrier ||
                    HasAny(tile.gridDecoratorType, GridDecoratorType::Barrier));
        };
    case PuzzleObjective::Homework:
        return [](const TilePos& tile) { return tile.tileLife != 0 && tile.type == TileType::Homework; };
    case PuzzleObjective::ItemDrop:
        // A column or cross clear also reaches an item from below it.
        if (spawnType == TileType::CrossClear || spawnType == TileType::ColumnClear) {
            return IsAboveOrBelowDropItem(tracker, std::nullopt);
        }
        return IsBelowDropItem(tracker, std::nullopt);
    default:
        return Nothing();
    }
}

// The line, box and colour makers run `isTarget` at once and keep only the cells found, so passing
// the local by reference is fine. The transform case calls it later and therefore moves it into
// its lambda.
TilePosPredicate CharmEffect::IsSpecialSpawnObjectiveTarget(TileType spawnType, PuzzleObjective objective,
                                                            IPlayerAbilityTracker& tracker) const {
    TilePosPredicate isTarget = IsObjectiveTarget(spawnType, objective, tracker);
    switch (spawnType) {
    case TileType::ColumnClear:
        return CanBeColumnClear(tracker, isTarget);
    case TileType::RowClear:
        return CanBeRowClear(tracker, isTarget);
    case TileType::CrossClear:
        return CanBeCrossClear(tracker, isTarget);
    case TileType::BoxClear:
        return CanBeBoxClear(tracker, isTarget);
    case TileType::ColorClear:
        return CanBeColorClear(tracker, isTarget);
    case TileType::Transform:
        return [this, isTarget = std::move(isTarget)](const TilePos& tile) {
            return CanBeTransformed(tile) && isTarget(tile);
        };
    default:
        return Nothing();
    }
}

// With a target at (2, 5), each transformable cell of column 2 passes, including the target's own
// cell if it may be transformed.
TilePosPredicate CharmEffect::CanBeColumnClear(IPlayerAbilityTracker& tracker,
                                               const TilePosPredicate& isTarget) const {
    return [this, targets = tracker.QueryGrid(isTarget)](const TilePos& tile) {
        return CanBeTransformed(tile) && std::ranges::any_of(targets, [&](const TilePos& target) {
                   return target.pos.x == tile.pos.x;
               });
    };
}

TilePosPredicate CharmEffect::CanBeRowClear(IPlayerAbilityTracker& tracker,
                                            const TilePosPredicate& isTarget) const {
    return [this, targets = tracker.QueryGrid(isTarget)](const TilePos& tile) {
        return CanBeTransformed(tile) && std::ranges::any_of(targets, [&](const TilePos& target) {
                   return target.pos.y == tile.pos.y;
               });
    };
}

TilePosPredicate CharmEffect::CanBeCrossClear(IPlayerAbilityTracker& tracker,
                                              const TilePosPredicate& isTarget) const {
    return [this, targets = tracker.QueryGrid(isTarget)](const TilePos& tile) {
        return CanBeTransformed(tile) && std::ranges::any_of(targets, [&](const TilePos& target) {
                   return target.pos.x == tile.pos.x || target.pos.y == tile.pos.y;
               });
    };
}

// With a target at (4, 4), the cell (5, 3) passes, being one away on both axes; (6, 4) fails,
// being two columns away.
TilePosPredicate CharmEffect::CanBeBoxClear(IPlayerAbilityTracker& tracker,
                                            const TilePosPredicate& isTarget) const {
    return [this, targets = tracker.QueryGrid(isTarget)](const TilePos& tile) {
        if (!CanBeTransformed(tile)) return false;
        return std::ranges::any_of(targets, [&](const TilePos& target) {
            return target == tile ||
                   (std::abs(target.pos.x - tile.pos.x) <= 1 && std::abs(target.pos.y - tile.pos.y) <= 1);
        });
    };
}

// Keeps the targets from the time it is made, but asks the tracker for neighbours on each call, so
// the tracker has to live as long as the predicate. The target may be anywhere: a cell passes if
// it and a neighbour can be swapped and that neighbour has a target's colour.
TilePosPredicate CharmEffect::CanBeColorClear(IPlayerAbilityTracker& tracker,
                                              const TilePosPredicate& isTarget) const {
    return [this, &tracker, targets = tracker.QueryGrid(isTarget)](const TilePos& tile) {
        if (!CanBeTransformed(tile) || !tile.CanSwap()) return false;
        const std::vector<TilePos> neighbours = tracker.GetAdjacentTiles(tile.pos);
        return std::ranges::any_of(neighbours, [&](const TilePos& neighbour) {
            return neighbour.CanSwap() && std::ranges::any_of(targets, [&](const TilePos& target) {
                       return neighbour.IsColor(target.color);
                   });
        });
    };
}

// Nothing is looked up in advance: the neighbours are read from the tracker on each call.
TilePosPredicate CharmEffect::CanBeDoubleSpecial(IPlayerAbilityTracker& tracker) const {
    return [this, &tracker](const TilePos& tile) {
        if (!CanBeTransformed(tile)) return false;
        const std::vector<TilePos> neighbours = tracker.GetAdjacentTiles(tile.pos);
        return std::ranges::any_of(neighbours, [](const TilePos& neighbour) {
            return neighbour.CanSwap() && IsSpecial(neighbour.type);
        });
    };
}

// With an item at (3, 5), both (3, 2) and (3, 7) pass. Cells that hold a drop item fail, even with
// another item in their column.
TilePosPredicate CharmEffect::IsAboveOrBelowDropItem(IPlayerAbilityTracker& tracker,
                                                     std::optional<std::vector<TilePos>> itemTiles) {
    return [items = DropItems(tracker, std::move(itemTiles))](const TilePos& tile) {
        if (!tile.IsValid() || IsDropItem(tile)) return false;
        return std::ranges::any_of(
            items, [&](const TilePos& item) { return item.pos.x == tile.pos.x && item.pos.y != tile.pos.y; });
    };
}

// Rows count upwards, so below means a smaller y: with an item at (3, 5), (3, 2) passes and (3, 7)
// does not.
TilePosPredicate CharmEffect::IsBelowDropItem(IPlayerAbilityTracker& tracker,
                                              std::optional<std::vector<TilePos>> itemTiles) {
    return [items = DropItems(tracker, std::move(itemTiles))](const TilePos& tile) {
        if (!tile.IsValid() || IsDropItem(tile)) return false;
        return std::ranges::any_of(
            items, [&](const TilePos& item) { return item.pos.x == tile.pos.x && item.pos.y > tile.pos.y; });
    };
}

} // namespace varelon
