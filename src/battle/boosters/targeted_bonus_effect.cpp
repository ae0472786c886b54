/*
 * Carries a booster through its steps, one picked tile per entry of `targets`. `Activate` spends a
 * use, starts listening and opens the first pick; `PickTile` acts on a candidate and moves
 * `targetIndex` on. The next step waits for `GridAnimationComplete`, which rebuilds the candidates
 * from the settled board and either goes on or ends the effect. The derived boosters change only
 * what happens to the picked tile.
 */
#include "battle/boosters/targeted_bonus_effect.h"

#include "board/grid/puzzle_grid.h"
#include "board/requests/tile_requests.h"
#include "board/specials/special_clears.h"
#include "board/tiles/tile_extensions.h"
#include "core/collections/list_utils.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"

#include <algorithm>

namespace varelon {
namespace {

// Compares whole values, not bits: a combined value such as 3 matches no case and gives false.
bool IsCandidate(const IPuzzleTile& tile, TargetedBonusEffect::TargetType targetType) {
    using TargetType = TargetedBonusEffect::TargetType;
    switch (targetType) {
    case TargetType::ZuviTile:
        return TileExtensions::IsType(tile, TileType::Basic) && tile.Color() != TileColor::Obstacle &&
               tile.DecoratorType() == TileDecoratorType::None;
    case TargetType::BlockerTile:
        return TileExtensions::IsType(tile, TileType::Multiplier) ||
               TileExtensions::IsType(tile, TileType::PlateObstacle) ||
               TileExtensions::IsType(tile, TileType::TrashObstacle);
    case TargetType::ItemTile:
        return TileExtensions::IsType(tile, TileType::CollectItem);
    case TargetType::AnyTile:
        return true;
    case TargetType::None:
        break;
    }
    return false;
}

} // namespace

bool TargetedBonusEffect::RequiresPlayerInput() const {
    return pickType == PickType::PlayerSelected;
}

bool TargetedBonusEffect::IsActive(DateTime startTime, DateTime currentTime) const {
    return effectActive && PlayerBonusEffect::IsActive(startTime, currentTime);
}

void TargetedBonusEffect::SetPuzzleGrid(PuzzleGrid* grid) {
    puzzleGrid = grid;
}

std::vector<IPuzzleTile*> TargetedBonusEffect::FindValidTiles(TargetType targetType) const {
    const PuzzleGrid* grid = Board();
    if (!grid) return {};
    return grid->QueryGrid([targetType](IPuzzleTile* tile) {
        return TileExtensions::IsValid(tile) && IsCandidate(*tile, targetType);
    });
}

// Clears the old candidates first, so a failed check leaves none from an earlier step. With two
// targets, index 0 and 1 are looked up; after the second pick the index is 2 and the check fails,
// which ends the effect.
bool TargetedBonusEffect::CheckTargets() {
    possibleTiles.clear();
    if (!Board() || targetIndex >= targets.size()) return false;
    for (IPuzzleTile* tile : FindValidTiles(targets[targetIndex])) {
        possibleTiles.emplace_back(tile);
    }
    return !possibleTiles.empty();
}

bool TargetedBonusEffect::Activate(std::uint16_t& useCount) {
    if (useCount == 0 || !Board() || !Board()->HasPuzzleBoardData() || effectActive) return false;
    targetIndex = 0;
    // Checked before the use is spent: a booster that finds no tile for its first step costs
    // nothing and sends no messages.
    if (!CheckTargets()) return false;
    --useCount;
    // Has to be set before the random pick below, because `PickTile` refuses while the effect is
    // not active.
    effectActive = true;
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(
        *this, &TargetedBonusEffect::OnGridAnimationComplete);
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, &TargetedBonusEffect::OnBoardComplete);
    AnnounceStarted();
    if (pickType == PickType::PlayerSelected) {
        MessageCenter::QueueMessage<MessageID::InterceptGridInput>(true);
    } else {
        PickAtRandom();
    }
    return true;
}

// Needs at least one candidate; both callers come here only after `CheckTargets` returned true.
void TargetedBonusEffect::PickAtRandom() {
    const TileHandle picked = ListUtils::Random(possibleTiles);
    PickTile(picked.Get());
}

// True means that the pick was considered, not that a tile was hit. A valid tile outside the
// candidates also gives true, but the step stays open for another tap.
bool TargetedBonusEffect::PickTile(IPuzzleTile* tileToPick) {
    if (!effectActive || (PickNeedsBoard() && !Board()) || targetIndex >= targets.size()) return false;
    if (ChecksValidity() && !TileExtensions::IsValid(tileToPick)) {
        EffectComplete();
        return false;
    }
    // Tests for null itself, since boosters that skip the validity check can get here with no
    // tile.
    const bool candidate =
        tileToPick && std::ranges::any_of(possibleTiles, [tileToPick](const TileHandle& tile) {
            return tile.Is(tileToPick);
        });
    if (candidate) {
        ActOn(*tileToPick);
        ++targetIndex;
    }
    return true;
}

void TargetedBonusEffect::ActOn(IPuzzleTile& tile) {
    SoundGroupExtensions::PlaySoundGroup(activationSound);
    if (PuzzleGrid* grid = Board()) grid->BreakTileAtPosition(tile.Position());
}

// An open player step is checked again after each animation too; if its candidates are gone, the
// effect ends with the steps that remain.
void TargetedBonusEffect::CheckEffectComplete() {
    if (!CheckTargets()) {
        EffectComplete();
        return;
    }
    if (pickType == PickType::Random) PickAtRandom();
}

void TargetedBonusEffect::OnGridAnimationComplete(bool /*skipped*/) {
    if (effectActive) CheckEffectComplete();
}

void TargetedBonusEffect::OnBoardComplete(const std::shared_ptr<PuzzleBoard>& /*board*/) {
    if (effectActive) EffectComplete();
    puzzleGrid = nullptr;
}

void TargetedBonusEffect::EffectComplete() {
    // Makes a repeated call harmless, so listeners are removed and the end is announced once per
    // activation.
    if (!effectActive) return;
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
    effectActive = false;
    puzzleGrid = nullptr;
    possibleTiles.clear();
    AnnounceEnded();
    Log::Info("Player Bonus Ended: {}", Name());
    if (pickType == PickType::PlayerSelected)
        MessageCenter::QueueMessage<MessageID::InterceptGridInput>(false);
}

// Replaces the base's break altogether, so each `Request` has to play the activation sound itself.
void ResolvingBonusEffect::ActOn(IPuzzleTile& tile) {
    Request(tile);
    // The requests are carried out by the board; without one nothing more can happen.
    if (PuzzleGrid* grid = Board()) {
        grid->ResetBoard();
        grid->ManualResolve();
    }
}

void PokeBombBreak::Request(IPuzzleTile& tile) {
    SoundGroupExtensions::PlaySoundGroup(activationSound);
    // A reach of 1 around (4, 4) covers columns 3 to 5 and rows 3 to 5.
    BoxClears::BoxClear(tile.Position(), 1);
}

void PokeCrossBreak::Request(IPuzzleTile& tile) {
    SoundGroupExtensions::PlaySoundGroup(activationSound);
    CrossClears::CrossClear(tile.Position().x, tile.Position().y);
}

TileType PoofSpawn::SpawnedType() const {
    return TileType::ColorClear;
}

void PoofSpawn::Request(IPuzzleTile& tile) {
    const TileData spawned(tile.Color(), SpawnedType(), tile.DecoratorType(), 1);
    // The predicate keeps this handle by value, so it matches the picked tile alone and not others
    // of the same kind.
    const TileHandle target(tile);
    TileTransformMessage::SendImmediate(
        spawned, [target](const IPuzzleTile& candidate) { return target.Is(&candidate); }, nullptr,
        activationSound, false);
}

TileType MirraxSpawn::SpawnedType() const {
    return TileType::Transform;
}

void MirraxSpawn::ActOn(IPuzzleTile& tile) {
    PoofSpawn::ActOn(tile);
    // Asked after the act, so nothing is logged if the act itself brought the effect to its end.
    if (EffectActive()) Log::Info("Bonus Activated: Mirrax");
}

} // namespace varelon
