#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/progress_records.h"
#include "battle/data/battle_data_source.h"
#include "board/input/grid_input_locks.h"
#include "board/phases/grid_phase.h"
#include "platform/engine/component.h"
#include "platform/library/date_time.h"
#include "platform/library/handle.h"
#include "platform/library/ordered_map.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varelon {

class BonusItem;
class IBackpackHandler;
class IPlayerBonusHandler;
class IPlayerBonusEffect;
class IPuzzleTile;
class PlayerBonusData;
class PlayerBonusEffect;
class PuzzleArtTheme;
class PuzzleGrid;
class TileHandle;
class TimeManager;

/// The boosters that the player took into the level on the level-start panel: the ones chosen from the
/// inventory, and the ones given for free (by an ad). The game's flow answers.
class IBoosterSelection {
public:
    virtual ~IBoosterSelection() = default;

    virtual std::vector<std::string> GetSelectedItemIDs() const = 0;
    virtual std::vector<std::string> GetFreeItemIDs() const = 0;
    virtual void ClearItemSelections() = 0;
    virtual void ClearFreeItems() = 0;
};

/// Whether a story dialog or a tutorial is on screen, which holds the booster bar back outside the
/// player's turn.
class IStoryDisplayState {
public:
    virtual ~IStoryDisplayState() = default;

    virtual bool IsDialogShowing() const = 0;
    virtual bool HasActiveTutorial() const = 0;
};

/// The boosters during a level. It starts the boosters taken into the level when the board is shown, and the
/// ones tapped on the booster bar; it takes the item from the inventory (for a booster that waits for a tap,
/// when the first tap lands), hands the taps on the board to the booster that waits for one, records every
/// start in the player's bonus record, and keeps its running boosters in step with that record, so a booster
/// with uses left starts again on the next board.
class PlayerBonusLoader final : public Component, public IDataListener<PlayerBonuses> {
public:
    /// By bonus id, in the order the boosters started: the record's reconciliation ends them in that order.
    using EffectTable = OrderedMap<std::string, std::shared_ptr<PlayerBonusEffect>>;

    static constexpr const char* kItemActivatedSFX = "094979c99e950914982f22e56018d874";
    static constexpr const char* kItemDeactivatedSFX = "8043246e340781149bfeba586e26fdf2";

    PlayerBonusLoader(PuzzleGrid& puzzleGrid, IBackpackHandler* backpackHandler,
                      IPlayerBonusHandler* playerBonusHandler, IBoosterSelection* selection,
                      IBattleDataSource<BonusItem>* itemDataLoader,
                      IBattleDataSource<PlayerBonusData>* bonusDataLoader, TimeManager* timeManager,
                      IStoryDisplayState* storyDisplay);

    /// The bar's tap.
    void ActivateItemBonus(const std::string& itemID);
    void ActivateItemBonus(const std::string& itemID, bool consumeInventory);
    /// Starts the booster; an item given is taken once the start has stood (for a targeted booster, when
    /// its tap lands). False when the level refuses it.
    bool ActivateBonusNow(const std::string& bonusID, const std::string& itemToConsume);
    void ActivateBonuses(std::span<const std::string> bonusIds);
    std::shared_ptr<PlayerBonusEffect> GetActiveEffectByID(const std::string& bonusID) const;
    bool RemoveItem(const std::string& itemID);
    void CancelEffectWaitingForInput();
    void RestartGridPhaseCycle();
    static void PlayActivationSound(bool isOn);

    void DataUpdated(PlayerBonuses record) override;

    /// The booster that waits for a tap; empty when none.
    const std::string& WaitingForInput() const {
        return waitingForInput;
    }

    DateTime LastServerTime() const {
        return lastServerTime;
    }

    /// The boosters started in this scene, by bonus id. An entry stays after its effect ends, until the bonus
    /// record no longer keeps it.
    const EffectTable& ActiveEffectByBonusID() const {
        return effects;
    }

private:
    void Start() override;
    void OnDestroy() override;
    void OnQuit() override;

    void OnArtThemeChanged(const std::shared_ptr<PuzzleArtTheme>& theme);
    void OnPlayerBonusEnded(const std::shared_ptr<IPlayerBonusEffect>& effect);
    void OnGridTileClicked(const TileHandle& tile);
    void OnGridPhaseUpdated(const GridPhase& phase);
    DateTime Now() const;

    PuzzleGrid& puzzleGrid;
    IBackpackHandler* backpackHandler;
    IPlayerBonusHandler* playerBonusHandler;
    IBoosterSelection* selection;
    IBattleDataSource<BonusItem>* itemDataLoader;
    IBattleDataSource<PlayerBonusData>* bonusDataLoader;
    TimeManager* timeManager;
    IStoryDisplayState* storyDisplay;

    std::string waitingForInput;
    /// The effect under `waitingForInput`.
    std::shared_ptr<PlayerBonusEffect> waitingEffect;
    std::string itemToConsume;
    DateTime lastServerTime;
    GridInputLocks inputLocks;
    bool waitingForGridPhase = true;
    bool registered = false;
    EffectTable effects;
};

} // namespace varelon
