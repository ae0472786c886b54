#pragma once

#include "battle/boosters/player_bonus_effect.h"
#include "board/tiles/puzzle_tile.h"
#include "board/tiles/tile_type.h"
#include "platform/library/handle.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace varelon {

class PuzzleBoard;

/// A booster that acts on chosen tiles: for each of its steps it picks a tile of the step's kind, at random
/// or by the player's tap, and acts on it. The base breaks the tile as a one-tile match.
class TargetedBonusEffect : public PlayerBonusEffect {
public:
    enum class PickType : std::int32_t {
        /// The effect picks a candidate itself.
        Random = 0,
        /// The player taps one.
        PlayerSelected = 1,
    };

    /// A step matches only these exact values, though they read as flags.
    enum class TargetType : std::uint8_t {
        None = 0,
        /// Plain coloured tiles with nothing on them.
        ZuviTile = 1,
        /// Multipliers, plates and trash.
        BlockerTile = 2,
        /// Drop items.
        ItemTile = 4,
        AnyTile = 7,
    };

    bool RequiresPlayerInput() const override;
    /// While it runs, and no longer than the base allows.
    bool IsActive(DateTime startTime, DateTime currentTime) const override;
    bool Activate(std::uint16_t& useCount) override;
    bool PickTile(IPuzzleTile* tileToPick) override;
    void EffectComplete() override;
    void SetPuzzleGrid(PuzzleGrid* grid) override;

    /// The valid tiles that a step of this kind may pick, in grid order.
    std::vector<IPuzzleTile*> FindValidTiles(TargetType targetType) const;

    bool EffectActive() const {
        return effectActive;
    }

    PickType pickType = PickType::Random;
    /// One entry per pick, in order.
    std::vector<TargetType> targets;

protected:
    /// What the booster does to a picked candidate.
    virtual void ActOn(IPuzzleTile& tile);
    /// Whether a pick needs a board; only the base asks.
    virtual bool PickNeedsBoard() const {
        return true;
    }
    /// The base ends the effect on a tile that is not valid; the members leave that test to the runtime.
    virtual bool ChecksValidity() const {
        return true;
    }

    PuzzleGrid* Board() const {
        return puzzleGrid.Get();
    }

private:
    /// Fills the candidates of the current step; false when there are none or no step is left.
    bool CheckTargets();
    void CheckEffectComplete();
    void OnGridAnimationComplete(bool skipped);
    void OnBoardComplete(const std::shared_ptr<PuzzleBoard>& board);
    void PickAtRandom();

    Handle<PuzzleGrid> puzzleGrid;
    std::vector<TileHandle> possibleTiles;
    std::size_t targetIndex = 0;
    bool effectActive = false;
};
BOOST_DESCRIBE_ENUM(TargetedBonusEffect::PickType, Random, PlayerSelected)
BOOST_DESCRIBE_ENUM(TargetedBonusEffect::TargetType, None, ZuviTile, BlockerTile, ItemTile, AnyTile)
BOOST_DESCRIBE_STRUCT(TargetedBonusEffect, (PlayerBonusEffect), (pickType, targets))

/// Breaks one tile.
class PokeBreak final : public TargetedBonusEffect {
protected:
    bool PickNeedsBoard() const override {
        return false;
    }
    bool ChecksValidity() const override {
        return false;
    }
};
BOOST_DESCRIBE_STRUCT(PokeBreak, (TargetedBonusEffect), ())

/// The members that change the board around the tile and then set off a fresh cascade.
class ResolvingBonusEffect : public TargetedBonusEffect {
protected:
    void ActOn(IPuzzleTile& tile) override;
    virtual void Request(IPuzzleTile& tile) = 0;

    bool PickNeedsBoard() const override {
        return false;
    }
    bool ChecksValidity() const override {
        return false;
    }
};
BOOST_DESCRIBE_STRUCT(ResolvingBonusEffect, (TargetedBonusEffect), ())

/// Clears the 3 by 3 box around the tile.
class PokeBombBreak final : public ResolvingBonusEffect {
protected:
    void Request(IPuzzleTile& tile) override;
};
BOOST_DESCRIBE_STRUCT(PokeBombBreak, (ResolvingBonusEffect), ())

/// Clears the tile's row and column.
class PokeCrossBreak final : public ResolvingBonusEffect {
protected:
    void Request(IPuzzleTile& tile) override;
};
BOOST_DESCRIBE_STRUCT(PokeCrossBreak, (ResolvingBonusEffect), ())

/// Turns the tile into a colour clear of its colour.
class PoofSpawn : public ResolvingBonusEffect {
protected:
    void Request(IPuzzleTile& tile) override;
    virtual TileType SpawnedType() const;
};
BOOST_DESCRIBE_STRUCT(PoofSpawn, (ResolvingBonusEffect), ())

/// Turns the tile into a transforming special of its colour.
class MirraxSpawn final : public PoofSpawn {
protected:
    void ActOn(IPuzzleTile& tile) override;
    TileType SpawnedType() const override;
};
BOOST_DESCRIBE_STRUCT(MirraxSpawn, (PoofSpawn), ())

} // namespace varelon
