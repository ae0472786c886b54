/*
 * Charges the selected charm from broken tiles of its colour and fires its effect once it is full.
 * `charmFill` is the real charge and decides when to fire; `visualFill` follows as the projectiles
 * strike and drives the display. Message handlers mostly set flags, and the sequences wait on
 * them: `ActivateCharm` waits for a quiet board, and `FireCharm` lets the effect choose, flies the
 * projectiles and applies the change. `activatingCharm` holds the running activation and blocks
 * both new charge and a second start. The last methods present the live grid to the effects as
 * snapshots.
 */
#include "battle/charms/charm_effect_loader.h"

#include "backend/caches/record_handlers.h"
#include "battle/boosters/player_bonus_effect.h"
#include "battle/charms/charm_effect.h"
#include "board/grid/puzzle_grid.h"
#include "board/scoring/tile_score_utils.h"
#include "board_view/vfx/vfx_path.h"
#include "content/entities/charm_data.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"

#include <algorithm>

namespace varelon {
namespace {

/// Half a cell: paths add it back, so that they run between the centres of cells.
constexpr Vec3 kHalfCell{0.5f, 0.5f, 0};

/// The longest that a booster's firing waits for the stage.
constexpr double kPlayfieldWaitSeconds = 2;

} // namespace

// `selection`, `teamHandler` and `charmDataLoader` may be null: then no charm is selected, the
// level is 0, or no charm is set.
CharmEffectLoader::CharmEffectLoader(PuzzleGrid& puzzleGrid, ICharmSelection* selection,
                                     ITeamHandler* teamHandler, IBattleDataSource<CharmData>* charmDataLoader,
                                     Settings settings)
    : puzzleGrid(puzzleGrid),
      selection(selection),
      teamHandler(teamHandler),
      charmDataLoader(charmDataLoader),
      settings(std::move(settings)) {}

void CharmEffectLoader::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, &CharmEffectLoader::OnBoardStarted);
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this, &CharmEffectLoader::OnGridPhaseUpdated);
    MessageCenter::AddListener<MessageID::TileBreakAnimation>(*this,
                                                              &CharmEffectLoader::OnTileBreakAnimation);
    // A skipped animation does not raise the flag, so the firing has nothing to wait for.
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(*this, [this](bool skipped) {
        if (!skipped) waitingForGridAnimationComplete = true;
    });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(
        *this, [this] { waitingForGridAnimationComplete = false; });
    MessageCenter::AddListener<MessageID::AddTurns>(*this, &CharmEffectLoader::OnAddTurns);
    // The win and the last move share one lock; added turns or a new board release it.
    MessageCenter::AddListener<MessageID::PuzzleVictoryStart>(*this, [this] { charmLocked = true; });
    MessageCenter::AddListener<MessageID::StartPuzzleFlurry>(*this, [this] { inFlurryMode = true; });
    MessageCenter::AddListener<MessageID::PuzzleFlurryComplete>(*this, [this] { inFlurryMode = false; });
    MessageCenter::AddListener<MessageID::OutOfMoves>(*this, [this] { charmLocked = true; });
    MessageCenter::AddListener<MessageID::AbilityJewelInput>(*this, [this](Int2 cell) {
        playerInput = cell;
        waitingForPlayerInput = false;
    });
    MessageCenter::AddListener<MessageID::EnemyAction>(*this,
                                                       [this] { waitingForEnemyAbilityComplete = true; });
    MessageCenter::AddListener<MessageID::EnemyActionComplete>(
        *this, [this] { waitingForEnemyAbilityComplete = false; });
    MessageCenter::AddListener<MessageID::CharmEffectActivated>(*this,
                                                                &CharmEffectLoader::OnCharmEffectActivated);
    MessageCenter::AddListener<MessageID::PlayfieldReady>(
        *this, [this](bool ready) { waitingForPlayfield = !ready; });
    MessageCenter::AddListener<MessageID::PlayerBonusStarted>(
        *this, [this](const std::shared_ptr<IPlayerBonusEffect>& bonus) {
            // Qualified, because inside this class the plain name means the member function
            // `Boonsurge`.
            if (dynamic_cast<const varelon::Boonsurge*>(bonus.get())) StartBoonsurge();
        });
}

void CharmEffectLoader::OnDestroy() {
    // Stopped before the held charms are released, so that the firing does not run on without
    // them.
    activatingCharm.Stop();
    if (charmDataLoader && !heldCharms.empty()) charmDataLoader->Release(heldCharms);
    heldCharms.clear();
}

// Stops a firing left from the board before and clears its charge before the charm is set again.
// Projectiles of the old board may still strike afterwards.
void CharmEffectLoader::OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board) {
    puzzleBoard = board;
    activatingCharm.Stop();
    activatingCharm = {};
    charmLocked = false;
    levelEnded = false;
    // The end of a board stops an enemy action under way, which then never reports complete.
    waitingForEnemyAbilityComplete = false;
    charmFill = 0;
    visualFill = 0;
    chargeInFlight = 0;
    activationMessage.reset();
    MessageCenter::QueueMessage<MessageID::CharmChargeChanged>(0.0f);
    LoadCharm(selection ? selection->GetSelectedCharmID() : std::string());
}

// Only a charm that is not in memory yet is loaded and held here; one that is already there is set
// at once and is not released by this loader.
void CharmEffectLoader::LoadCharm(const std::string& id) {
    if (!charmDataLoader || id.empty()) {
        // Typed in full: a bare `nullptr` would fit both the string and the pointer overload.
        SetCharm(std::shared_ptr<CharmData>());
        return;
    }
    if (charmDataLoader->FindById(id)) {
        SetCharm(id);
        return;
    }
    StartSequence(LoadAndSetCharm(id));
}

// Takes the id by value, because the sequence goes on after its caller has returned and a
// reference could dangle. The id is noted before the wait, so a loader destroyed during the load
// still releases it.
Sequence CharmEffectLoader::LoadAndSetCharm(std::string id) {
    heldCharms.push_back(id);
    co_await charmDataLoader->Load(id);
    SetCharm(id);
}

void CharmEffectLoader::SetCharm(const std::string& id) {
    SetCharm(charmDataLoader ? charmDataLoader->FindById(id) : nullptr);
}

void CharmEffectLoader::SetCharm(std::shared_ptr<CharmData> data) {
    if (data) {
        const int level = teamHandler ? teamHandler->GetCharmLevel(data->ObjectID()) : 0;
        charmEffect = data->GetCharmEffectForLevel(level).Get();
        affinityColor = data->AffinityColor;
        // A charm with no effect at all can never fill, like no charm.
        fillRequired = charmEffect ? charmEffect->RequiredFill : std::uint16_t{65535};
    } else {
        charmEffect = nullptr;
        affinityColor = TileColor::None;
        fillRequired = 65535;
    }
    charmFill = 0;
    visualFill = 0;
    // Has to come last, as it moves `data` away.
    MessageCenter::QueueMessage<MessageID::SetBoonspark>(std::move(data));
}

// In a tutorial the charm stops one short: with 10 required it holds at 9, so normal charging
// cannot fire it.
std::uint16_t CharmEffectLoader::MaxFill() const {
    return TileScoreUtils::TutorialMode() ? static_cast<std::uint16_t>(fillRequired - 1) : fillRequired;
}

void CharmEffectLoader::OnTileBreakAnimation(const TileScore& score) {
    // Breaks during a firing add no charge, so the charm's own effect does not start filling it
    // again.
    if (charmLocked || inFlurryMode || activatingCharm.IsRunning()) return;
    // What broke travels with the score: the tile itself may have left the board by now.
    const TileData& tile = score.Data;
    if (tile.specialType == TileType::Empty || score.Score == 0) return;
    if (tile.tileColor != affinityColor && !HasAny(tile.tileColor, affinityColor)) return;
    FireChargeProjectile(score);
}

void CharmEffectLoader::FireChargeProjectile(const TileScore& score) {
    // May start the firing before this projectile is counted. That does no harm: `ActivateCharm`
    // looks at `chargeInFlight` only after a wait of 0.3 seconds.
    UpdateCharmFill(1);

    const auto found =
        std::ranges::find(settings.projectileByTileColor, affinityColor, &CharmProjectile::color);
    // With no projectile for the colour, nothing will strike later, so the display moves now.
    if (found == settings.projectileByTileColor.end()) {
        UpdateVisualCharmFill();
        return;
    }

    const IPuzzleTile* tile = score.Tile.Get();
    // The tile's graphic is where the break shows; a tile without one flies from its cell.
    const Vec3 start = tile && !tile->TileGraphic() ? Vec3(tile->Position()) : score.Position;
    const Vec3 end = CharmPosition() - kHalfCell;

    Node& node = found->projectile.Instantiate(GetNode());
    node.SetWorldPosition(start);
    auto* path = node.Get<VFXPath>();
    // A path that does not fly never strikes, so its charge is shown at once.
    if (!path || path->Duration <= 0) {
        if (path) {
            path->Setup(start, end, {}, -1, false);
            path->Trigger();
        } else {
            node.Destroy();
        }
        UpdateVisualCharmFill();
        return;
    }
    ++chargeInFlight;
    path->Setup(start, end,
                {*this,
                 [this] {
                     // A new board sets the count to 0 while old projectiles may still be flying.
                     // Without the floor, two late strikes would leave -2, and a firing that waits
                     // for exactly 0 could hang.
                     chargeInFlight = std::max(0, chargeInFlight - 1);
                     UpdateVisualCharmFill();
                 }},
                -1, false);
    path->Trigger();
}

// Fires at most once per filling: a full charm returns at the top until the charge is reset.
void CharmEffectLoader::UpdateCharmFill(std::uint16_t amount) {
    if (charmFill >= fillRequired) return;
    // Added as `int` before the cap: 65530 + 10 gives 65540 and is held at 65535, where 16 bits
    // would wrap to 4.
    charmFill = static_cast<std::uint16_t>(std::min<int>(charmFill + amount, 65535));
    const std::uint16_t maxFill = MaxFill();
    if (charmFill < maxFill) return;

    charmFill = maxFill;
    if (maxFill < fillRequired || activatingCharm.IsRunning() || TileScoreUtils::TutorialMode()) return;
    MessageCenter::QueueMessage<MessageID::TriggerCharmEffect>(1);
    StartActivation();
}

// Adds one step per strike and sends the share at once: 3 of 12 shows as 0.25.
void CharmEffectLoader::UpdateVisualCharmFill() {
    visualFill = std::min<std::uint16_t>(static_cast<std::uint16_t>(visualFill + 1), MaxFill());
    if (charmFill >= fillRequired && visualFill >= fillRequired) {
        charmFill = fillRequired;
        visualFill = fillRequired;
    }
    MessageCenter::QueueMessage<MessageID::CharmChargeChanged>(
        static_cast<float>(visualFill) / static_cast<float>(fillRequired), Delivery::Immediate);
}

void CharmEffectLoader::OnAddTurns(int turns) {
    if (turns > 0) charmLocked = false;
}

void CharmEffectLoader::OnCharmEffectActivated(const CharmActivationMessage& message) {
    // Kept as a copy, because `FireCharm` picks it up in a later step of its sequence.
    activationMessage = message;
}

// The ability phase either goes to a full charm or is handed back at once, so the board does not
// wait for nothing.
void CharmEffectLoader::OnGridPhaseUpdated(const GridPhase& phase) {
    if (phase.Type == GridPhaseType::LevelEnded) levelEnded = true;
    waitingForGridPhase = phase.Type != GridPhaseType::PlayerAbility;
    // `HandBackPhase` sends this same message marked as completed; returning here keeps it from
    // being answered again.
    if (phase.Type != GridPhaseType::PlayerAbility || phase.IsCompleted) return;

    if (activatingCharm.IsRunning() || charmFill < fillRequired || TileScoreUtils::TutorialMode()) {
        HandBackPhase();
        return;
    }
    MessageCenter::QueueMessage<MessageID::TriggerCharmEffect>(1);
    StartActivation();
    // Set after the start, because `StartActivation` clears it.
    holdsPhase = true;
}

void CharmEffectLoader::StartActivation() {
    holdsPhase = false;
    activatingCharm = StartSequence(ActivateCharm());
}

void CharmEffectLoader::HandBackPhase() {
    if (levelEnded) return;
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::PlayerAbility, true});
}

// Locks the input, waits until nothing else is moving, fires, and then empties the charge and
// hands the phase back. `phaseHandedBack` and `inputOpened` tell it what `FireCharm` has already
// done on the way.
Sequence CharmEffectLoader::ActivateCharm() {
    phaseHandedBack = false;
    inputOpened = false;

    co_await Until([this] { return !waitingForGridPhase; });
    MessageCenter::QueueMessage<MessageID::LockGridInput>(true);

    // The win or the last move may come while the charm waits, and it must not fire behind the end of the
    // level: it waits again until turns are added.
    while (true) {
        co_await Until([this] {
            return levelEnded ||
                   (!charmLocked && !waitingForEnemyAbilityComplete && !waitingForGridAnimationComplete);
        });
        co_await Seconds(0.3);
        // Every charge projectile has struck. Counting them, not the charge, keeps a tutorial's cap from
        // holding the charm here.
        co_await Until([this] { return chargeInFlight == 0; });
        // Leaves the charge as it is; the next `BoardStarted` clears it.
        if (levelEnded) co_return;
        // Asked again, because the lock may have come during the two waits above.
        if (!charmLocked) break;
    }

    co_await FireCharm(charmEffect, true);

    if (!inputOpened) MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    MessageCenter::QueueMessage<MessageID::CharmEffectCompleted>(true);
    charmFill = 0;
    visualFill = 0;
    MessageCenter::QueueMessage<MessageID::CharmChargeChanged>(0.0f);
    // Skipped if `FireCharm` gave the phase back early for the player's touch, so that its end is
    // not reported twice.
    if (!phaseHandedBack) HandBackPhase();
}

// Fires an effect apart from the charge: the fill stays as it is, no phase is handed back and
// `activatingCharm` is not touched.
void CharmEffectLoader::FireCharmEffect(std::shared_ptr<CharmEffect> effect) {
    StartSequence(FireCharm(std::move(effect), false));
}

// Owns the effect for the whole firing, so a charm change during one of the waits cannot destroy
// it.
Sequence CharmEffectLoader::FireCharm(std::shared_ptr<CharmEffect> effect, bool inPhase) {
    if (!effect) {
        co_await NextFrame();
        co_return;
    }
    TileScoreUtils::SetScoreOverride(TileScoreUtils::NO_OVERRIDE);

    if (effect->RequiresPlayerInput) {
        // Raised before the input opens; raised later, it could overwrite a touch that had already
        // cleared it and wait for another.
        waitingForPlayerInput = true;
        // The board reads touches only in the player's own phase, so a phase that the firing holds goes
        // back first.
        if (inPhase && holdsPhase) {
            HandBackPhase();
            holdsPhase = false;
            phaseHandedBack = true;
        }
        MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
        inputOpened = true;
        co_await Until([this] { return !waitingForPlayerInput; });
        co_await Until([this] { return !charmLocked || levelEnded; });
        if (levelEnded) {
            co_await NextFrame();
            co_return;
        }
    }

    // Cleared before the effect chooses: an answer left from an earlier firing would end the wait
    // at once with old tiles, and clearing afterwards could drop the new one.
    activationMessage.reset();
    effect->Activate(*this);
    co_await Until([this] { return activationMessage.has_value(); });
    // Copied, since a new board or another firing may clear the message during the flight.
    const std::vector<TileHandle> tiles = activationMessage->tiles;
    // An effect that found no targets ends here, without sound, projectiles or a change to the
    // board.
    if (tiles.empty()) {
        co_await NextFrame();
        co_return;
    }

    MessageCenter::QueueMessage<MessageID::PlaySFX>(settings.charmEffectSound);
    MessageCenter::QueueMessage<MessageID::CharmEffectShown>(charmEffect);
    co_await Seconds(FireCharmEffectProjectile(*effect, tiles));

    effect->ApplyEffects(puzzleGrid, tiles);
    // Gives the board time to begin its animation and raise the flag; without the pause, the next
    // wait could pass before anything had started.
    co_await Seconds(0.1);
    co_await Until([this] { return !waitingForGridAnimationComplete; });
    co_await NextFrame();
}

// Returns how long to wait before the change: the flight time of the last projectile sent, or
// `kNoProjectileWait` if none was. The projectiles share one template, so the last stands for all.
float CharmEffectLoader::FireCharmEffectProjectile(const CharmEffect& effect,
                                                   const std::vector<TileHandle>& tiles) {
    const Vec3 origin = CharmPosition();
    if (effect.VFXMuzzleFlash.IsValid()) VFXExtensions::Play(effect.VFXMuzzleFlash, origin);
    if (!effect.VFXProjectile) return kNoProjectileWait;

    float duration = kNoProjectileWait;
    for (const TileHandle& handle : tiles) {
        const IPuzzleTile* tile = handle.Get();
        // The tile may have left the board since it was chosen.
        if (!tile) continue;
        Node& node = effect.VFXProjectile.Instantiate(GetNode());
        node.SetWorldPosition(origin - kHalfCell);
        auto* path = node.Get<VFXPath>();
        if (!path) {
            node.Destroy();
            continue;
        }
        path->Setup(origin - kHalfCell, Vec3(tile->Position()), {}, -1, false);
        path->Trigger();
        duration = path->Duration;
    }
    return duration;
}

Sequence CharmEffectLoader::Boonsurge() {
    MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    double waited = 0;
    // The limit keeps a stage that never reports ready from holding the firing and the input lock
    // for good.
    while (waitingForPlayfield && waited < kPlayfieldWaitSeconds) {
        co_await NextFrame();
        waited += Clock::Delta();
    }
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    // Awaited inside this sequence, so `activatingCharm` counts as running through both the wait
    // and the firing.
    co_await ActivateCharm();
}

// Sets both fills directly and so passes by the tutorial's cap. With no charm set, the firing
// still runs, does nothing in `FireCharm` and empties the charge again.
void CharmEffectLoader::StartBoonsurge() {
    charmFill = fillRequired;
    visualFill = fillRequired;
    MessageCenter::QueueMessage<MessageID::CharmChargeChanged>(1.0f, Delivery::Immediate);
    MessageCenter::QueueMessage<MessageID::ActivateBoonsurge>(true);
    if (!activatingCharm.IsRunning()) {
        MessageCenter::QueueMessage<MessageID::TriggerCharmEffect>(1);
        activatingCharm = StartSequence(Boonsurge());
    }
    Log::Info("[CharmEffectLoader] The charm is filled by a booster.");
}

Vec3 CharmEffectLoader::CharmPosition() const {
    if (const Node* charm = charmTransform.Get()) return charm->WorldPosition();
    return {};
}

// Looks only at the cell, so it gives the tile that is there now, which need not be the one in the
// snapshot.
IPuzzleTile* CharmEffectLoader::GetTile(const TilePos& pos) const {
    return puzzleGrid.GetTileAtPoint(pos.pos);
}

// Joins the tile with its cell's own decoration, which the grid keeps apart from the tile.
TilePos CharmEffectLoader::Snapshot(const IPuzzleTile* tile, Int2 cell) const {
    return {tile, puzzleGrid.GetGridDecoratorAtPosition(cell)};
}

// Goes column by column from row 0: a grid of 2 by 2 is read as (0, 0), (0, 1), (1, 0), (1, 1).
// Cells without a valid tile are passed over before the predicate sees them.
std::vector<TilePos> CharmEffectLoader::QueryGrid(const TilePosPredicate& predicate) {
    std::vector<TilePos> found;
    for (int x = 0; x < puzzleGrid.GridWidth(); ++x) {
        for (int y = 0; y < puzzleGrid.GridHeight(); ++y) {
            const IPuzzleTile* tile = puzzleGrid.GetTileAtPoint({x, y});
            if (!TileExtensions::IsValid(tile)) continue;
            TilePos pos = Snapshot(tile, {x, y});
            if (predicate(pos)) found.push_back(pos);
        }
    }
    return found;
}

TilePos CharmEffectLoader::GetTilePosAtPosition(Int2 cell) {
    return Snapshot(puzzleGrid.GetTileAtPoint(cell), cell);
}

const PuzzleData& CharmEffectLoader::GetPuzzleData() {
    // Static, so the returned reference stays good when there is no board.
    static const PuzzleData kNoLevel;
    return puzzleBoard ? puzzleBoard->Object() : kNoLevel;
}

// Empty entries of a hint are left out, so a match may list fewer tiles than the hint it comes
// from.
std::vector<TilePosMatch> CharmEffectLoader::GetHintMatchs() {
    std::vector<TilePosMatch> matches;
    for (const MatchHint& hint : puzzleGrid.HintFinder().GetHints()) {
        TilePosMatch match{.swapOrigin = hint.swapTarget, .swapDest = hint.swapDestination, .tiles = {}};
        for (const IPuzzleTile* tile : hint.potentialMatch.Tiles) {
            if (tile) match.tiles.push_back(Snapshot(tile, tile->Position()));
        }
        matches.push_back(std::move(match));
    }
    return matches;
}

// Counts on the grid to list real tiles only, as each one is asked for its position.
std::vector<TilePos> CharmEffectLoader::GetAdjacentTiles(Int2 cell) {
    std::vector<TilePos> adjacent;
    for (const IPuzzleTile* tile : puzzleGrid.GetAdjacentTiles(cell)) {
        adjacent.push_back(Snapshot(tile, tile->Position()));
    }
    return adjacent;
}

} // namespace varelon
