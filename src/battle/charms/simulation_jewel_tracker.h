#pragma once

#include "battle/charms/player_ability_tracker.h"
#include "board/level/puzzle_board.h"
#include "content/tile_color.h"
#include "platform/library/random.h"
#include "simulator/simulated_tile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace varelon {

class CharmData;
class SimulationJewelTracker;

/// The charm's twin as one simulated run plays it.
class IPlayerAbility {
public:
    virtual ~IPlayerAbility() = default;
    /// The twin acts on the run's board through the tracker; `tiles` are what it leaves to break.
    virtual void ExecuteAction(SimulationJewelTracker& tracker,
                               std::optional<std::vector<SimulatedTile>>& tiles) = 0;
};

/// Makes the charm's twin afresh for each run.
class IPlayerAbilitySimulation {
public:
    virtual ~IPlayerAbilitySimulation() = default;
    virtual std::unique_ptr<IPlayerAbility> CreateAbility() = 0;
};

/// The charm of one simulated run: its colour, which charges it, and its twin, made for the run.
class SimulationPlayerAbility {
public:
    SimulationPlayerAbility(TileColor affinityColor,
                            std::shared_ptr<IPlayerAbilitySimulation> playerSimulation)
        : affinityColor(affinityColor), playerSimulation(std::move(playerSimulation)) {}

    /// A new twin for this run; none without a simulation.
    void InitializeAbility();
    /// The twin acts; without one nothing does, and nothing is left to break.
    void ExecuteAction(SimulationJewelTracker& tracker, std::optional<std::vector<SimulatedTile>>& tiles);

    TileColor AffinityColor() const {
        return affinityColor;
    }

private:
    TileColor affinityColor = TileColor::None;
    std::shared_ptr<IPlayerAbilitySimulation> playerSimulation;
    std::unique_ptr<IPlayerAbility> playerAbility;
};

/// The charm of a simulated run: it counts the charge from the tiles that the run breaks, and fires the
/// charm's twin when full. It is also the tracker through which the twin looks at the simulated board, and
/// writes back the cells that it changes.
///
/// The grid and its decorators are the run's own, held by reference for as long as the run lasts.
class SimulationJewelTracker final : public IPlayerAbilityTracker {
public:
    /// The moves of the simulated board, searched afresh at each call.
    using HintSearch =
        std::function<std::vector<TilePosMatch>(const SimulatedGrid&, const SimulatedGridDecorators&)>;

    /// The twin's draws come from `seed`, the run's own.
    SimulationJewelTracker(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators,
                           PuzzleData puzzleData, HintSearch hintFinder = {}, std::uint64_t seed = 0);

    /// The charm at that level, or none: then nothing ever charges. The charge starts at 0; the uses go on.
    void Initialize(const std::shared_ptr<CharmData>& charm, int level);

    /// Each broken tile of the charm's colour counts one; the charge may pass what is needed.
    void OnTilesBroken(const std::vector<SimulatedTile>& tiles);
    bool IsCharged() const {
        return requiredCharge != 0 && currentCharge >= requiredCharge;
    }
    /// Fires the charm when it is full, and empties it; `tiles` are what the twin leaves to break, none when
    /// it did not fire or leaves nothing.
    void ResolvePlayerAbility(std::optional<std::vector<SimulatedTile>>& tiles);

    std::uint16_t RequiredCharge() const {
        return requiredCharge;
    }
    std::uint16_t CurrentCharge() const {
        return currentCharge;
    }
    std::int32_t JewelUses() const {
        return jewelUses;
    }

    std::vector<TilePos> QueryGrid(const TilePosPredicate& predicate) override;
    /// All zero outside the grid.
    TilePos GetTilePosAtPosition(Int2 cell) override;
    const PuzzleData& GetPuzzleData() override;
    std::vector<TilePosMatch> GetHintMatchs() override;
    std::vector<TilePos> GetAdjacentTiles(Int2 cell) override;

    /// The value at the snapshot's cell, which lies inside the grid.
    SimulatedTile GetTile(const TilePos& pos) const;
    /// Writes the value into the cell as it is; the caller keeps its position equal to the cell.
    void SetTile(const SimulatedTile& tile, Int2 cell);

    /// What the charm's twin draws from: the run's, so that a run repeats and runs can go side by side. While
    /// the twin acts, it is also what the list picks and shuffles of its thread draw from.
    Random& Chance() {
        return chance;
    }

private:
    TilePos Snapshot(Int2 cell) const;
    bool HoldsTile(Int2 cell) const;

    SimulatedGrid& grid;
    SimulatedGridDecorators& gridDecorators;
    PuzzleData puzzleData;
    HintSearch hintFinder;

    Random chance;
    std::optional<SimulationPlayerAbility> playerAbility;
    std::uint16_t requiredCharge = 0;
    std::uint16_t currentCharge = 0;
    std::int32_t jewelUses = 0;
};

} // namespace varelon
