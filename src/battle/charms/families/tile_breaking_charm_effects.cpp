/*
 * Picks the tiles that a group of charms breaks, and for some of them also carries out the break.
 * GetTargets gathers candidates, favours some by rank and cuts the list to size, so the ranking
 * decides which tiles are hit. Fizzwick then turns its targets into repeated hits, while the level
 * C form of Spotwing Holiday first makes its tiles into line clears and fires them by cell. Mirrax
 * chooses nothing: it queues turns and an empty announcement.
 */
#include "battle/charms/families/tile_breaking_charm_effects.h"

#include "battle/charms/charm_activation_message.h"
#include "battle/charms/simulation_jewel_tracker.h"
#include "board/grid/puzzle_grid.h"
#include "board/specials/special_clears.h"
#include "core/collections/list_utils.h"
#include "core/messages/message_center.h"

#include <algorithm>
#include <cmath>

namespace varelon {

using namespace CharmTargeting;

namespace {

bool IsDropItem(const TilePos& tile) {
    return tile.tileLife != 0 && tile.IsType(TileType::Dropstacle);
}

bool IsDecorated(const TilePos& tile) {
    return tile.decoratorType != TileDecoratorType::None || tile.gridDecoratorType != GridDecoratorType::None;
}

const auto kNotSpecial = [](const TilePos& tile) { return !IsSpecial(tile); };

/// The hits a live tile can take: an obstacle's layers, its jail's or lockbox's, and its cell's.
int LiveHealth(const PuzzleGrid& grid, const IPuzzleTile& tile) {
    // The parts add up: an obstacle with 2 life on a cell whose decorator has 1 gives 3. A drop
    // item's own life is left out.
    int health = 0;
    if (HasAny(tile.Color(), TileColor::Obstacle) && !HasAny(tile.SpecialType(), TileType::Dropstacle))
        health += tile.TileLife();
    if (tile.Decorator() && HasAny(tile.DecoratorType(), TileDecoratorType::Jail))
        health += tile.Decorator()->Life();
    if (const IGridDecorator* cell = grid.GetGridDecoratorAtPosition(tile.Position())) health += cell->Life();
    return health;
}

} // namespace

// ---- Fizzwick

std::vector<TilePos> FizzwickCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    const int wanted = kTargetBlockersCount();
    std::vector<TilePos> blockers = tracker.QueryGrid(IsObstacleOrJail);
    const int count = std::min(wanted, static_cast<int>(blockers.size()));
    if (static_cast<int>(blockers.size()) > wanted) Rank(blockers, {First(kNotSpecial), Most(GetHealth)});

    std::vector<TilePos> others;
    int extra = 0;
    if (count < wanted) {
        others = tracker.QueryGrid([](const TilePos& tile) {
            // The jail test is an exact comparison, so a tile under a lockbox passes, and the
            // ranking below then favours it.
            return tile.tileLife != 0 && tile.type != TileType::Empty &&
                   tile.decoratorType != TileDecoratorType::Jail &&
                   (!HasAny(tile.color, TileColor::Obstacle) || IsDropItem(tile));
        });
        Rank(others, {First(kNotSpecial), First([](const TilePos& tile) {
                          return tile.decoratorType == TileDecoratorType::Lockbox ||
                                 tile.gridDecoratorType != GridDecoratorType::None;
                      })});
        // Several other tiles make up for one missing blocker. With 3 wanted, 1 found and a rate
        // of 2, that makes (3 - 1) * 2 = 4, capped by what the board offers.
        extra = std::min((wanted - count) * kTargetNonBlockersPerBlocker(), static_cast<int>(others.size()));
    }
    if (HasObjective(PuzzleObjective::ItemDrop, tracker.GetPuzzleData())) {
        const auto underItem = First(IsBelowDropItem(tracker, std::nullopt));
        // These sorts are stable, so tiles below an item move to the front and the earlier ranking
        // still settles the rest. They must come before the lists are cut, or such tiles could
        // already be gone.
        std::ranges::stable_sort(blockers, std::less<>(), underItem);
        std::ranges::stable_sort(others, std::less<>(), underItem);
    }

    std::vector<TilePos> targets = KeepFirst(std::move(blockers), static_cast<std::size_t>(count));
    others.resize(static_cast<std::size_t>(extra));
    targets.insert(targets.end(), others.begin(), others.end());
    return targets;
}

void FizzwickCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    std::vector<IPuzzleTile*> hits;
    for (IPuzzleTile* tile : Present(tiles)) {
        const int layers = std::min(LiveHealth(grid, *tile), static_cast<int>(kTargetLayersPerBlocker()));
        // A tile is listed once per hit: with 3 health and a limit of 2 it appears twice. Health
        // is read for the whole set before anything breaks.
        hits.insert(hits.end(), static_cast<std::size_t>(std::max(layers, 0)), tile);
    }
    grid.BreakTiles(hits);
}

// ---- Kitsel

KitselCharmEffect::TilePriority KitselCharmEffect::GetTilePriority(const TilePos& tile) {
    // The first test that matches wins, so a jailed multiplier counts as a multiplier. Lockboxes
    // are tested ahead of the jail flag, and a jail with no life left does not count as one.
    if (!tile.IsValid()) return TilePriority::Invalid;
    if (HasAny(tile.type, TileType::Multiplier)) return TilePriority::Multiplier;
    if (tile.decoratorType == TileDecoratorType::Lockbox) return TilePriority::Lockbox;
    if ((HasAny(tile.decoratorType, TileDecoratorType::Jail) && tile.decoratorLife != 0) ||
        HasAny(tile.type, TileType::PlateObstacle | TileType::TrashObstacle))
        return TilePriority::JailOrPlateOrTrash;
    if (tile.HasGridDecorator(GridDecoratorType::Barrier)) return TilePriority::Glaze;
    if (IsSpecial(tile)) return TilePriority::Special;
    return TilePriority::Basic;
}

bool KitselCharmEffect::IsTileUnderDropItem(const TilePos& tile, const std::vector<Int2>& dropItemPositions) {
    // Distance does not matter: with an item at (3, 6) the cell (3, 1) qualifies, while (3, 6)
    // itself, (3, 7) and (4, 1) do not.
    return std::ranges::any_of(dropItemPositions,
                               [&tile](Int2 item) { return item.x == tile.pos.x && item.y > tile.pos.y; });
}

std::vector<TilePos> KitselCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    std::vector<Int2> items;
    for (const TilePos& item : tracker.QueryGrid(IsDropItem)) {
        items.push_back(item.pos);
    }
    const bool itemDrop = HasObjective(PuzzleObjective::ItemDrop, tracker.GetPuzzleData());
    const std::size_t wanted = kTargetCount();

    std::vector<TilePos> targets;
    // Relies on the numeric order of TilePriority, counting down from Multiplier and stopping
    // above Invalid. A cell has exactly one priority, so it cannot be taken in two rounds.
    for (int priority = static_cast<int>(TilePriority::Multiplier);
         priority > static_cast<int>(TilePriority::Invalid) && targets.size() < wanted; --priority) {
        std::vector<TilePos> cells = tracker.QueryGrid([priority](const TilePos& tile) {
            return tile.IsValid() && static_cast<int>(GetTilePriority(tile)) == priority;
        });
        // Reorders cells within one priority only; a cell under an item does not overtake one of
        // higher priority.
        if (itemDrop) {
            Rank(cells, {First([&items](const TilePos& tile) { return IsTileUnderDropItem(tile, items); })});
        } else {
            Rank(cells, {Fewest(GetHealth)});
        }
        for (const TilePos& cell : cells) {
            if (targets.size() >= wanted) break;
            targets.push_back(cell);
        }
    }
    return targets;
}

// ---- Coovet

std::vector<TilePos> CoovetCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    const auto wanted = static_cast<std::size_t>(std::max(0, DrawCount(minTargetCount(), maxTargetCount())));
    std::vector<TilePos> targets = tracker.QueryGrid(
        [](const TilePos& tile) { return tile.IsValid() && HasAny(tile.type, TileType::TrashObstacle); });
    if (targets.size() > wanted) {
        Rank(targets, {First(kNotSpecial), First(IsDecorated)});
        targets.resize(wanted);
    }
    if (targets.size() < wanted) {
        // If 6 are wanted and 4 trash tiles exist, 2 more come from tiles that are neither
        // obstacles nor drop items. The result is shorter when the board runs out.
        const std::size_t missing = wanted - targets.size();
        std::vector<TilePos> more = tracker.QueryGrid([](const TilePos& tile) {
            return tile.IsValid() && !HasAny(tile.color, TileColor::Obstacle) &&
                   !HasAny(tile.type, TileType::Dropstacle);
        });
        if (more.size() > missing) {
            Rank(more, {First(kNotSpecial), First(IsDecorated)});
            more.resize(missing);
        }
        targets.insert(targets.end(), more.begin(), more.end());
    }
    return targets;
}

// ---- Spotwing Holiday

SpotwingHolidayCharmEffect::ColorPriority::ColorPriority(TileColor color, std::vector<TilePos> tiles)
    : Color(color), Tiles(std::move(tiles)) {
    // Reads the member `Tiles`, as the parameter has been moved from. One tile can raise both
    // counts, but adds at most 1 to each.
    for (const TilePos& tile : Tiles) {
        if (!tile.IsValid()) continue;
        const bool held = tile.decoratorLife != 0 && HasAny(tile.decoratorType, TileDecoratorType::Jail);
        if (held || tile.gridDecoratorType != GridDecoratorType::None) ++BlockerCount;
        if (IsSpecial(tile)) ++SpecialCount;
    }
}

SpotwingHolidayCharmEffect::SpotwingHolidayCharmEffect()
    : possibleTileColors{TileColor::Red,    TileColor::Black,  TileColor::Green,
                         TileColor::Purple, TileColor::Orange, TileColor::Yellow} {}

std::vector<TilePos> SpotwingHolidayCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    std::vector<ColorPriority> colors;
    for (const TileColor color : possibleTileColors) {
        std::vector<TilePos> tiles = tracker.QueryGrid(
            [color](const TilePos& tile) { return tile.IsValid() && HasAny(tile.color, color); });
        if (!tiles.empty()) colors.emplace_back(color, std::move(tiles));
    }
    if (colors.empty()) return {};

    // The stable sorts run from the weakest key to the strongest: red goes last, then fewer
    // specials win, then more blockers, and the shuffle settles ties. Green with 0 specials and 1
    // blocker beats black with 2 specials and 5 blockers.
    ListUtils::Shuffle(colors);
    std::ranges::stable_sort(colors, std::greater<>(), &ColorPriority::BlockerCount);
    std::ranges::stable_sort(colors, std::less<>(), &ColorPriority::SpecialCount);
    std::ranges::stable_sort(colors, std::less<>(),
                             [](const ColorPriority& color) { return color.Color == TileColor::Red; });

    const ColorPriority& chosen = colors.front();
    // Rounded up, and at least one: a quarter of 10 tiles is 2.5 and gives 3. The tiles are taken
    // in the order of the query, not at random.
    const auto count = static_cast<std::size_t>(
        std::max(1.0, std::ceil(static_cast<double>(targetColorFraction()) * chosen.Tiles.size())));
    return KeepFirst(chosen.Tiles, count);
}

SpotwingHolidayCharmEffectC::SpotwingHolidayCharmEffectC()
    : possibleTileTypes{TileType::ColumnClear, TileType::RowClear} {}

void SpotwingHolidayCharmEffectC::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    std::vector<Int2> cells;
    for (const TileHandle& tile : tiles) {
        if (!tile) continue;
        // Drawn per tile, so one firing can mix rows and columns.
        const TileType kind = ListUtils::Random(possibleTileTypes);
        const TileData line(tile->Color(), GetTransformTargetType(tile->SpecialType(), kind),
                            tile->DecoratorType(), 1);
        Transform(tile, line, activationSound, false);
        cells.push_back(tile->Position());
    }
    // By cell: the board makes each line clear as a new tile in its cell, in the same step that takes the
    // clear, before the clear.
    if (!cells.empty()) CustomClears::ClearMultiple(std::move(cells));
    grid.TryResolve();
}

void SpotwingHolidayCharmEffectC::Simulate(SimulationJewelTracker& jewelTracker,
                                           std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    // Set even when there are no targets, which gives an empty list. A listed tile is the changed
    // copy, so the simulation is handed a line clear rather than the tile as it was.
    tilesToBreak.emplace();
    for (const TilePos& target : GetTargets(jewelTracker)) {
        SimulatedTile tile = jewelTracker.GetTile(target);
        tile.tileData.specialType = GetTransformTargetType(tile.type(), ListUtils::Random(possibleTileTypes));
        jewelTracker.SetTile(tile, target.pos);
        tilesToBreak->push_back(tile);
    }
}

// ---- Mirrax

void MirraxCharmEffect::Activate(CharmEffectLoader& /*loader*/) {
    // The turns are queued ahead of the announcement that ends the firing.
    MessageCenter::QueueMessage<MessageID::AddTurns>(MovesGranted());
    // Nothing to fly to: the firing ends as soon as this empty announcement arrives.
    MessageCenter::QueueMessage<MessageID::CharmEffectActivated>(
        CharmActivationMessage{.effect = Share(*this), .tiles = {}});
}

} // namespace varelon
