#pragma once

#include "battle/charms/charm_effect.h"
#include "board/tiles/tile_data.h"

#include <functional>
#include <optional>
#include <vector>

namespace varelon {

class SimulationJewelTracker;
struct SimulatedTile;

/// What the charm families share to gather, rank and apply: candidates come in grid order, a shuffle
/// decides among equals, and each ranking is a stable sort on a computed key, so the last ranking decides
/// and the earlier ones order its ties.
namespace CharmTargeting {

/// The five kinds of special, in the order that the families draw them from.
std::vector<TileType> SpecialKinds();

bool IsSpecial(const TilePos& tile);
/// Valid, and plain or a special.
bool IsPlainOrSpecial(const TilePos& tile);
/// Whether the list holds a cell at the tile's position.
bool Holds(const std::vector<TilePos>& list, const TilePos& tile);

/// A uniform count from `min` to `max`, both included; `max` when they are equal or out of order.
int DrawCount(int min, int max);

/// Shuffles the candidates, then ranks them by each key in turn; the last key decides.
void Rank(std::vector<TilePos>& candidates, std::initializer_list<std::function<int(const TilePos&)>> keys);
/// A key that puts the cells that pass first.
std::function<int(const TilePos&)> First(TilePosPredicate predicate);
/// A key that puts the lower numbers first.
std::function<int(const TilePos&)> Fewest(std::function<int(const TilePos&)> count);
/// A key that puts the higher numbers first.
std::function<int(const TilePos&)> Most(std::function<int(const TilePos&)> count);

/// The first `count` candidates, or all of them.
std::vector<TilePos> KeepFirst(std::vector<TilePos> candidates, std::size_t count);

/// The announced tiles still on the board, in order: a tile may leave while the projectiles fly.
std::vector<IPuzzleTile*> Present(const std::vector<TileHandle>& tiles);

/// Asks the board to remake exactly this tile, if it is still there.
void Transform(const TileHandle& tile, const TileData& data, const SoundGroup& sound, bool forced);

/// The simulated cells at the targets, each once, for the simulator to break.
std::vector<SimulatedTile> CellsAt(SimulationJewelTracker& tracker, const std::vector<TilePos>& targets);

} // namespace CharmTargeting

/// A charm family that announces the targets that `GetTargets` chooses, as most of them do.
class TargetingCharmEffect : public CharmEffect {
public:
    void Activate(CharmEffectLoader& loader) override;
};
BOOST_DESCRIBE_STRUCT(TargetingCharmEffect, (CharmEffect), ())

/// A charm family that breaks what it announces, each tile once, and whose twin hands the simulator each
/// target once; the families that hit harder or elsewhere override either half.
class BreakingCharmEffect : public TargetingCharmEffect {
public:
    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;
};
BOOST_DESCRIBE_STRUCT(BreakingCharmEffect, (TargetingCharmEffect), ())

} // namespace varelon
