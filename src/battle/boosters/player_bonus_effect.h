#pragma once

#include "content/audio/sound_group.h"
#include "platform/engine/bundles/asset.h"
#include "platform/library/date_time.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace varelon {

class IPuzzleTile;
class PuzzleGrid;

/// What the booster runtime, the HUD and the charm ask of a booster's effect.
class IPlayerBonusEffect {
public:
    virtual ~IPlayerBonusEffect() = default;

    /// The id of the booster data asset that the effect was started for.
    virtual const std::string& BonusID() const = 0;
    virtual void SetBonusID(std::string id) = 0;
    /// It waits for the player to tap a tile.
    virtual bool RequiresPlayerInput() const = 0;
    virtual bool IsActive(DateTime startTime, DateTime currentTime) const = 0;
    /// Starts it; it may take uses from `useCount`.
    virtual bool Activate(std::uint16_t& useCount) = 0;
    /// A tapped tile, for an effect that waits for one.
    virtual bool PickTile(IPuzzleTile* tileToPick) = 0;
    /// Ends it.
    virtual void EffectComplete() = 0;
    /// The live board; none lets go of it.
    virtual void SetPuzzleGrid(PuzzleGrid* puzzleGrid) = 0;
};

/// The base of every booster's effect: an authored data asset. One asset serves every start of its booster.
class PlayerBonusEffect : public Asset, public IPlayerBonusEffect {
public:
    const std::string& BonusID() const override {
        return bonusID;
    }

    void SetBonusID(std::string id) override {
        bonusID = std::move(id);
    }

    bool RequiresPlayerInput() const override;
    /// Until `Duration` seconds after its start.
    bool IsActive(DateTime startTime, DateTime currentTime) const override;
    /// Tells everyone that it started; takes no use.
    bool Activate(std::uint16_t& useCount) override;
    bool PickTile(IPuzzleTile* tileToPick) override;
    /// Tells everyone that it ended.
    void EffectComplete() override;
    void SetPuzzleGrid(PuzzleGrid* puzzleGrid) override;

    /// Seconds that it counts as active after its start.
    std::int64_t Duration = 9999;
    /// Uses granted per start.
    std::uint16_t Uses = 1;
    /// Played by the tile effects when they turn a tile into another.
    SoundGroup activationSound;

protected:
    void AnnounceStarted();
    void AnnounceEnded();

private:
    std::string bonusID;
};
BOOST_DESCRIBE_STRUCT(PlayerBonusEffect, (Asset), (Duration, Uses, activationSound))

/// Fills the player's charm and fires it; the charm's runtime does the work when it hears the start.
class Boonsurge final : public PlayerBonusEffect {
public:
    bool Activate(std::uint16_t& useCount) override;
};
BOOST_DESCRIBE_STRUCT(Boonsurge, (PlayerBonusEffect), ())

} // namespace varelon
