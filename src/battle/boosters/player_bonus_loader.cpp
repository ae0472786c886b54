/*
 * Runs a level's boosters from three sources: items taken into the level, taps on the booster bar,
 * and the player's bonus record. Every start goes through ActivateBonusNow, which activates the
 * effect, adds it to effects and pushes a record entry; DataUpdated takes the record back in and
 * brings effects into line with it. A booster that needs a tap on the board is tracked by
 * waitingForInput, waitingEffect and itemToConsume. One at a time can wait, and its queued
 * PlayerBonusEnded message ends the wait.
 */
#include "battle/boosters/player_bonus_loader.h"

#include "backend/caches/record_handlers.h"
#include "battle/boosters/player_bonus_effect.h"
#include "board/grid/puzzle_grid.h"
#include "board/scoring/tile_score_utils.h"
#include "board/tiles/tile_extensions.h"
#include "content/audio/sound_group.h"
#include "content/items/bonus_item.h"
#include "content/items/player_bonus_data.h"
#include "core/messages/message_center.h"
#include "core/time/time_manager.h"
#include "platform/library/log.h"

#include <algorithm>

namespace varelon {

PlayerBonusLoader::PlayerBonusLoader(PuzzleGrid& puzzleGrid, IBackpackHandler* backpackHandler,
                                     IPlayerBonusHandler* playerBonusHandler, IBoosterSelection* selection,
                                     IBattleDataSource<BonusItem>* itemDataLoader,
                                     IBattleDataSource<PlayerBonusData>* bonusDataLoader,
                                     TimeManager* timeManager, IStoryDisplayState* storyDisplay)
    : puzzleGrid(puzzleGrid),
      backpackHandler(backpackHandler),
      playerBonusHandler(playerBonusHandler),
      selection(selection),
      itemDataLoader(itemDataLoader),
      bonusDataLoader(bonusDataLoader),
      timeManager(timeManager),
      storyDisplay(storyDisplay) {}

void PlayerBonusLoader::Start() {
    MessageCenter::AddListener<MessageID::ActivateItem>(
        *this, [this](const std::string& itemID) { ActivateItemBonus(itemID); });
    MessageCenter::AddListener<MessageID::PlayerBonusEnded>(*this, &PlayerBonusLoader::OnPlayerBonusEnded);
    MessageCenter::AddListener<MessageID::GridTileClicked>(*this, &PlayerBonusLoader::OnGridTileClicked);
    MessageCenter::AddListener<MessageID::ArtThemeChanged>(*this, &PlayerBonusLoader::OnArtThemeChanged);
    MessageCenter::AddListener<MessageID::LockGridInput>(*this,
                                                         [this](bool locked) { inputLocks.Apply(locked); });
    // The board forgets its locks as it ends or starts again, and so does the bar: a level played again
    // loads no new art theme.
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { inputLocks.Clear(); });
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this, &PlayerBonusLoader::OnGridPhaseUpdated);
    if (playerBonusHandler) {
        playerBonusHandler->RegisterListener(Handle<IDataListener<PlayerBonuses>>(*this, *this));
        // Remembered so that OnDestroy unregisters only what was registered here.
        registered = true;
    }
}

void PlayerBonusLoader::OnDestroy() {
    CancelEffectWaitingForInput();
    if (registered && playerBonusHandler) {
        playerBonusHandler->UnregisterListener(Handle<IDataListener<PlayerBonuses>>(*this, *this));
    }
    registered = false;
}

void PlayerBonusLoader::OnQuit() {
    CancelEffectWaitingForInput();
}

DateTime PlayerBonusLoader::Now() const {
    return timeManager ? timeManager->CurrentTime() : DateTime{};
}

void PlayerBonusLoader::OnArtThemeChanged(const std::shared_ptr<PuzzleArtTheme>& /*theme*/) {
    inputLocks.Clear();
    if (!selection) return;
    // The two-argument overload skips the lock and dialog checks that guard a tap on the bar, so
    // these boosters start whatever the board's phase. Selected items are taken from the
    // inventory, free ones are not.
    for (const std::string& id : selection->GetSelectedItemIDs()) {
        ActivateItemBonus(id, true);
    }
    for (const std::string& id : selection->GetFreeItemIDs()) {
        ActivateItemBonus(id, false);
    }
    // Emptied after both loops, so the next art theme does not start the same boosters again.
    selection->ClearItemSelections();
    selection->ClearFreeItems();
}

void PlayerBonusLoader::OnGridPhaseUpdated(const GridPhase& phase) {
    // False only while a PlayerInput phase is open; a completed PlayerInput, or a phase of another
    // type, sets it to true.
    waitingForGridPhase = phase.Type != GridPhaseType::PlayerInput || phase.IsCompleted;
}

void PlayerBonusLoader::ActivateItemBonus(const std::string& itemID) {
    if (inputLocks.Locked()) return;
    // A dialog blocks the bar only outside the player's open turn, and an active tutorial lifts
    // even that block.
    if (waitingForGridPhase && storyDisplay && storyDisplay->IsDialogShowing() &&
        !storyDisplay->HasActiveTutorial()) {
        return;
    }
    ActivateItemBonus(itemID, true);
}

void PlayerBonusLoader::ActivateItemBonus(const std::string& itemID, bool consumeInventory) {
    if (itemID.empty() || !itemDataLoader) return;
    const std::shared_ptr<BonusItem> item = itemDataLoader->FindById(itemID);
    if (!item || item->PlayerBonus.empty()) return;
    // Stock is checked before the start, but the item is removed only once the start has
    // succeeded, so a refused booster costs nothing.
    if (consumeInventory && (!backpackHandler || backpackHandler->GetQuantity(itemID) == 0)) {
        Log::Info("Not enough of premium item to Activate: {0}", item->Name());
        return;
    }
    // An empty item id tells ActivateBonusNow that there is nothing to take.
    if (ActivateBonusNow(item->PlayerBonus, consumeInventory ? itemID : std::string())) return;
    Log::Info("Item could not Activate due to level conditions: {0}", item->Name());
    // Makes a second tap on the bar a cancel: while a booster waits for its tap, starting it again
    // is refused, its id equals waitingForInput, and the wait is called off.
    if (item->PlayerBonus == waitingForInput) CancelEffectWaitingForInput();
}

// Each refusal returns before effects, the bonus record or the inventory is touched.
bool PlayerBonusLoader::ActivateBonusNow(const std::string& bonusID, const std::string& item) {
    const DateTime now = Now();
    const std::shared_ptr<PlayerBonusData> data =
        bonusDataLoader ? bonusDataLoader->FindById(bonusID) : nullptr;
    if (!data) return false;
    const std::shared_ptr<PlayerBonusEffect> effect = data->Object().effectData.Get();
    if (!effect) return false;

    PlayerBonus entry;
    entry.bonusID = bonusID;
    entry.useCount = effect->Uses;
    entry.SetStartTime(now);
    // The default Duration of 9999 s puts the end 2 h 46 min 39 s after the start.
    entry.SetEndTime(now + FromSeconds(static_cast<double>(effect->Duration)));
    entry.SetExpireTime(now + FromSeconds(static_cast<double>(effect->Duration)));

    // Checked before the effect is given a board and an id, because the booster that already waits
    // may be this very asset.
    if (effect->RequiresPlayerInput() && !waitingForInput.empty()) return false;
    effect->SetPuzzleGrid(&puzzleGrid);
    effect->SetBonusID(bonusID);
    // Activate lowers the entry's own count, and the lowered count is what gets recorded:
    // Boonsurge with Uses 1 is stored with 0, so DataUpdated will not start it again on a later
    // board.
    if (!effect->Activate(entry.useCount)) return false;

    Log::Info("Player Bonus Activated: {}", effect->Name());
    TileScoreUtils::SetScoreOverride(TileScoreUtils::NO_OVERRIDE);
    if (effect->RequiresPlayerInput()) {
        waitingForInput = bonusID;
        waitingEffect = effect;
        if (!item.empty()) itemToConsume = item;
        PlayActivationSound(true);
    } else if (!item.empty()) {
        RemoveItem(item);
    }
    // Added before the push, so a DataUpdated that follows finds the effect running instead of
    // starting it a second time.
    effects.Add(bonusID, effect);
    if (playerBonusHandler) playerBonusHandler->PushBonuses(std::span(&entry, 1));
    return true;
}

void PlayerBonusLoader::ActivateBonuses(std::span<const std::string> bonusIds) {
    for (const std::string& id : bonusIds) {
        // No item is named, so starts that come from the record take nothing from the inventory.
        ActivateBonusNow(id, {});
    }
}

std::shared_ptr<PlayerBonusEffect> PlayerBonusLoader::GetActiveEffectByID(const std::string& bonusID) const {
    const std::shared_ptr<PlayerBonusEffect>* found = effects.Find(bonusID);
    // Returns a shared copy, which keeps the effect alive even if the table is replaced while the
    // caller uses it.
    return found ? *found : nullptr;
}

bool PlayerBonusLoader::RemoveItem(const std::string& itemID) {
    if (!backpackHandler || backpackHandler->GetQuantity(itemID) == 0) return false;
    backpackHandler->RemoveItem(itemID, 1);
    return true;
}

void PlayerBonusLoader::OnGridTileClicked(const TileHandle& tile) {
    if (inputLocks.Locked() || waitingForInput.empty()) return;
    const std::shared_ptr<PlayerBonusEffect> effect = GetActiveEffectByID(waitingForInput);
    if (!effect) return;
    IPuzzleTile* tapped = tile.Get();
    // A tap on an invalid tile or a Dropstacle ends the booster without using up its item.
    if (!TileExtensions::IsValid(tapped) || TileExtensions::IsType(*tapped, TileType::Dropstacle)) {
        PlayActivationSound(false);
        itemToConsume.clear();
        effect->EffectComplete();
        return;
    }
    // The item is paid for only when the effect accepts the tile. Its id is then forgotten either
    // way, so another tap that arrives before the end message cannot take a second one.
    if (effect->PickTile(tapped) && !itemToConsume.empty()) RemoveItem(itemToConsume);
    itemToConsume.clear();
}

void PlayerBonusLoader::OnPlayerBonusEnded(const std::shared_ptr<IPlayerBonusEffect>& effect) {
    // Only the end of the booster that waits for a tap ends the wait, also when the bonus record has
    // dropped it already; another booster's end leaves the board intercepted for the waiting one.
    if (waitingForInput.empty() || !effect || !waitingEffect ||
        static_cast<const IPlayerBonusEffect*>(waitingEffect.get()) != effect.get()) {
        return;
    }
    waitingForInput.clear();
    waitingEffect.reset();
    RestartGridPhaseCycle();
}

void PlayerBonusLoader::RestartGridPhaseCycle() {
    // This loader hears the message too, so waitingForGridPhase turns true until the next open
    // PlayerInput phase.
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::EnemyAbility, false});
}

void PlayerBonusLoader::DataUpdated(PlayerBonuses record) {
    lastServerTime = Now();
    // A record without a list changes nothing, whereas an empty list ends every running effect.
    if (!record.bonuses) return;
    EffectTable kept;
    std::vector<std::string> toStart;
    for (const PlayerBonus& entry : *record.bonuses) {
        if (entry.bonusID.empty()) continue;
        if (const std::shared_ptr<PlayerBonusEffect> effect = GetActiveEffectByID(entry.bonusID)) {
            if (effect->IsActive(entry.StartTime(), lastServerTime)) {
                kept.Add(entry.bonusID, effect);
            } else {
                effect->EffectComplete();
            }
        } else if (entry.useCount != 0) {
            // Only noted here: ActivateBonusNow adds to effects, and anything added before the
            // swap below would be lost with the old table.
            toStart.push_back(entry.bonusID);
        }
    }
    for (const auto& [id, effect] : effects) {
        if (!kept.Contains(id)) effect->EffectComplete();
    }
    effects = std::move(kept);
    if (!toStart.empty()) ActivateBonuses(toStart);
}

void PlayerBonusLoader::CancelEffectWaitingForInput() {
    if (waitingForInput.empty()) return;
    const std::shared_ptr<PlayerBonusEffect> effect = GetActiveEffectByID(waitingForInput);
    if (!effect) return;
    PlayActivationSound(false);
    // Forgotten before the effect ends, so a cancelled booster leaves its item in the inventory.
    // The waiting state itself is cleared later, when OnPlayerBonusEnded receives the queued
    // message.
    itemToConsume.clear();
    effect->EffectComplete();
}

void PlayerBonusLoader::PlayActivationSound(bool isOn) {
    SoundGroupExtensions::PlaySoundGroup(SoundGroup(isOn ? kItemActivatedSFX : kItemDeactivatedSFX));
}

} // namespace varelon
