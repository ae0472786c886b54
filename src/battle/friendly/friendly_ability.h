#pragma once

#include "battle/abilities/special_ability.h"
#include "battle/data/battle_data_source.h"
#include "board/tiles/tile_type.h"

#include <boost/describe/enum.hpp>

#include <memory>
#include <string>
#include <vector>

namespace varelon {

class FriendlyData;
class IPuzzleTile;
class PuzzleBoard;

/// A hero's ability, lent to the player for one level. Armed once by the player ability button, it acts on
/// the board at once and then after each player move, `duration` times in all, and counts down on the button.
class FriendlyAbility : public SpecialAbility {
public:
    enum class TurnType { EveryTurn = 0, Turn3Only = 1, Turn5Only = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(TurnType, EveryTurn, Turn3Only, Turn5Only)
    enum class PickType { RandomBasicTile = 0, NearPreviousTile = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(PickType, RandomBasicTile, NearPreviousTile)

    void Initialize(PuzzleGrid& grid) override;
    void Activate(std::vector<Int2>& tilePositions) override;
    void Cleanup() override;

    /// Activations per use.
    int duration = 5;
    /// Played with the tile changes of each activation.
    SoundGroup reactivationSound;
    int activationCount = 0;
    /// Armed in this level: a second tap does nothing.
    bool hasBeenUsed = false;

protected:
    void ActionComplete() override;
    virtual void OnTileMoved(int moveCount);
    /// One activation: counts it and shows the activations left.
    virtual void ActivateAbility();

private:
    void OnActivatePlayerAbility();
};
BOOST_DESCRIBE_STRUCT(FriendlyAbility, (SpecialAbility), (duration, reactivationSound))

enum class SpotwingTargetType { StripedV = 0, StripedH = 1, Bomb = 2, Poof = 3, Mirrax = 4 };
BOOST_DESCRIBE_ENUM(SpotwingTargetType, StripedV, StripedH, Bomb, Poof, Mirrax)

/// One entry of Spotwing's targeting: when it is active, how it picks its tile, and the kinds it can give.
struct SpotwingTargeting {
    FriendlyAbility::TurnType turnType = FriendlyAbility::TurnType::EveryTurn;
    FriendlyAbility::PickType pickType = FriendlyAbility::PickType::RandomBasicTile;
    std::vector<SpotwingTargetType> possibleTypes;
};
BOOST_DESCRIBE_STRUCT(SpotwingTargeting, (), (turnType, pickType, possibleTypes))

/// Turns picked plain tiles into specials, a kind drawn for each from its entry's list. Entries can be for
/// every activation or for the third or fifth only, and can pick beside the tile picked before them.
class SpotwingAbility final : public FriendlyAbility {
public:
    using TargetType = SpotwingTargetType;
    using SpotwingTargeting = varelon::SpotwingTargeting;

    SpotwingAbility() {
        duration = 5;
    }

    std::vector<SpotwingTargeting> targets;

    /// The special that a kind gives; Basic, with an error logged, for a kind it does not know.
    TileType SpecialFor(TargetType type) const;

protected:
    void ActivateAbility() override;

private:
    std::vector<IPuzzleTile*> PickTargets(const std::vector<const SpotwingTargeting*>& active) const;
};
BOOST_DESCRIBE_STRUCT(SpotwingAbility, (FriendlyAbility), (targets))

/// Loads a friendly hero's data, gives the board the hero's bonus colour and binds the hero's ability to each
/// board that starts.
class PlayerAbilityLoader final : public Owner {
public:
    PlayerAbilityLoader(IBattleDataSource<FriendlyData>& entityDataLoader, PuzzleGrid& puzzleGrid);
    ~PlayerAbilityLoader();

    /// Starts the load of one friendly's data.
    void LoadAssetsForFriendly(std::string friendlyId);

    /// What the loaded hero lends; none before the load.
    const std::shared_ptr<ISpecialAbility>& CachedAbility() const {
        return cachedAbility;
    }

private:
    Sequence Load();
    void OnLoaded();
    void OnBoardStarted();
    void OnBoardComplete();

    IBattleDataSource<FriendlyData>& entityDataLoader;
    PuzzleGrid& puzzleGrid;
    std::shared_ptr<ISpecialAbility> cachedAbility;
    std::string friendlyId;
    SequenceHandle loading;
};

} // namespace varelon
