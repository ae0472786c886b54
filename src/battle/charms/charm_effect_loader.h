#pragma once

#include "battle/charms/charm_activation_message.h"
#include "battle/charms/player_ability_tracker.h"
#include "battle/data/battle_data_source.h"
#include "board/phases/grid_phase.h"
#include "content/tile_color.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class CharmData;
class CharmEffect;
class ITeamHandler;
class Node;
class PuzzleBoard;
class PuzzleGrid;
struct TileScore;

/// Which charm the player chose for the level; the game's flow answers.
class ICharmSelection {
public:
    virtual ~ICharmSelection() = default;

    /// The default charm when none was chosen.
    virtual std::string GetSelectedCharmID() const = 0;
};

/// The charm during a level. It loads the charm that the player chose at the player's level of it, charges
/// it from the breaks of its colour (each sends a projectile to the charm's display), and fires it in the
/// player-ability phase: input locked, targets announced, projectiles, the board changed, charge reset and
/// the phase handed back. It is also the live tracker through which effects look at the board.
///
/// Charging and firing stop at a win and when the moves run out, until turns are added. Once the level has
/// ended the runtime hands back no phase, and it never fires behind the end of the level.
class CharmEffectLoader final : public Component, public IPlayerAbilityTracker {
public:
    /// A charge projectile for the charms of one colour.
    struct CharmProjectile {
        TileColor color = TileColor::None;
        /// Of a `VFXPath`.
        TemplateRef projectile;
    };

    struct Settings {
        std::vector<CharmProjectile> projectileByTileColor;
        /// A sound's GUID, played when a charm fires.
        std::string charmEffectSound;
    };

    /// Seconds that a firing waits in place of a projectile that it has not got.
    static constexpr float kNoProjectileWait = 0.3f;

    CharmEffectLoader(PuzzleGrid& puzzleGrid, ICharmSelection* selection, ITeamHandler* teamHandler,
                      IBattleDataSource<CharmData>* charmDataLoader, Settings settings);

    /// Where projectiles fly to and from: the charm display's spawn point.
    void SetCharmPosition(Node& charm) {
        charmTransform = charm;
    }

    /// Fires an effect now, whatever the charge and the phase; for the developer tools.
    void FireCharmEffect(std::shared_ptr<CharmEffect> effect);

    /// The charm of the level, at the player's level; none takes the charm away. Loading a charm ends here.
    void SetCharm(std::shared_ptr<CharmData> data);

    /// The live tile at the snapshot's cell.
    IPuzzleTile* GetTile(const TilePos& pos) const;

    /// One short of the charge needed while a tutorial is shown, so the charm does not fire under it.
    std::uint16_t MaxFill() const;

    // The live tracker.
    std::vector<TilePos> QueryGrid(const TilePosPredicate& predicate) override;
    TilePos GetTilePosAtPosition(Int2 cell) override;
    const PuzzleData& GetPuzzleData() override;
    std::vector<TilePosMatch> GetHintMatchs() override;
    std::vector<TilePos> GetAdjacentTiles(Int2 cell) override;

    /// Fills the charm and fires it, as the booster that does so asks.
    void StartBoonsurge();

    const std::shared_ptr<CharmEffect>& Effect() const {
        return charmEffect;
    }

    TileColor AffinityColor() const {
        return affinityColor;
    }

    std::uint16_t ChargeRequired() const {
        return fillRequired;
    }

    std::uint16_t Charge() const {
        return charmFill;
    }

    std::uint16_t ShownCharge() const {
        return visualFill;
    }

    bool IsActivating() const {
        return activatingCharm.IsRunning();
    }

    /// The last cell that the player touched; what effects that wait for a touch aim at.
    Int2 PlayerInput() const {
        return playerInput;
    }

private:
    void Start() override;
    void OnDestroy() override;

    void OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board);
    void OnGridPhaseUpdated(const GridPhase& phase);
    void OnTileBreakAnimation(const TileScore& score);
    void OnAddTurns(int turns);
    void OnCharmEffectActivated(const CharmActivationMessage& message);

    void LoadCharm(const std::string& id);
    void SetCharm(const std::string& id);
    void UpdateCharmFill(std::uint16_t amount);
    void UpdateVisualCharmFill();
    void FireChargeProjectile(const TileScore& score);
    void StartActivation();
    void HandBackPhase();

    Sequence LoadAndSetCharm(std::string id);
    Sequence ActivateCharm();
    /// `inPhase`: the firing holds the player-ability phase, and hands it back itself.
    Sequence FireCharm(std::shared_ptr<CharmEffect> effect, bool inPhase);
    Sequence Boonsurge();
    /// Seconds to wait until the projectiles have struck.
    float FireCharmEffectProjectile(const CharmEffect& effect, const std::vector<TileHandle>& tiles);
    Vec3 CharmPosition() const;
    /// The tile's snapshot, with the glaze or fog on its cell.
    TilePos Snapshot(const IPuzzleTile* tile, Int2 cell) const;

    PuzzleGrid& puzzleGrid;
    ICharmSelection* selection;
    /// The player's levels of their charms; without it every charm is at its first level.
    ITeamHandler* teamHandler;
    IBattleDataSource<CharmData>* charmDataLoader;
    Settings settings;

    std::shared_ptr<PuzzleBoard> puzzleBoard;
    std::shared_ptr<CharmEffect> charmEffect;
    TileColor affinityColor = TileColor::None;
    std::uint16_t fillRequired = 65535;
    std::uint16_t charmFill = 0;
    std::uint16_t visualFill = 0;
    /// Charge projectiles that have not struck yet.
    int chargeInFlight = 0;
    std::optional<CharmActivationMessage> activationMessage;
    Handle<Node> charmTransform;
    bool waitingForGridAnimationComplete = false;
    bool waitingForEnemyAbilityComplete = false;
    bool waitingForPlayfield = true;
    bool charmLocked = false;
    bool inFlurryMode = false;
    bool waitingForGridPhase = true;
    bool waitingForPlayerInput = false;
    bool levelEnded = false;
    /// The firing was started by the player-ability phase, which waits for it; a firing started by the
    /// charge lets the phase go on as it comes.
    bool holdsPhase = false;
    /// The firing has handed the phase back already, to wait for the player's touch in their own phase.
    bool phaseHandedBack = false;
    /// The firing has opened the input already, for that touch.
    bool inputOpened = false;
    Int2 playerInput;
    SequenceHandle activatingCharm;
    /// The charms that this runtime loaded, to be released when it goes.
    std::vector<std::string> heldCharms;
};

} // namespace varelon
