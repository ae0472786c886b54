#pragma once

#include "battle/battle_fixture.h"
#include "battle/boosters/player_bonus_loader.h"
#include "battle/boosters/targeted_bonus_effect.h"
#include "content/items/bonus_item.h"
#include "content/items/player_bonus_data.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

/// The player's backpack as a plain table.
class FakeBackpack final : public IBackpackHandler {
public:
    std::uint64_t GetQuantity(const std::string& itemID) const override {
        const auto found = items.find(itemID);
        return found != items.end() ? found->second : 0;
    }
    void AddItems(std::span<const InventoryItem> /*itemsToAdd*/,
                  std::span<const std::string> /*itemsToClear*/) override {}
    void RemoveItems(std::span<const InventoryItem> /*itemsToRemove*/) override {}
    void AddItem(const std::string& id, std::uint64_t quantity) override {
        items[id] += quantity;
    }
    void RemoveItem(const std::string& id, std::uint64_t quantity) override {
        items[id] -= quantity;
    }
    Backpack GetData() const override {
        return {};
    }
    void RegisterListener(Handle<IDataListener<Backpack>> /*listener*/) override {}
    void UnregisterListener(Handle<IDataListener<Backpack>> /*listener*/) override {}

    std::map<std::string, std::uint64_t> items;
};

/// The bonus record: what is pushed is kept, and a new listener hears the record at once.
class FakeBonusRecord final : public IPlayerBonusHandler {
public:
    std::vector<PlayerBonus> AllBonuses() const override {
        return record.bonuses.value_or(std::vector<PlayerBonus>());
    }
    std::vector<PlayerBonus> ActiveBonuses() const override {
        return AllBonuses();
    }
    std::vector<PlayerBonus> InactiveBonuses() const override {
        return {};
    }
    void PushBonuses(std::span<const PlayerBonus> bonuses) override {
        pushed.insert(pushed.end(), bonuses.begin(), bonuses.end());
    }
    PlayerBonuses GetData() const override {
        return record;
    }
    void RegisterListener(Handle<IDataListener<PlayerBonuses>> listener) override {
        this->listener = listener;
        if (IDataListener<PlayerBonuses>* heard = listener.Get()) heard->DataUpdated(record);
    }
    void UnregisterListener(Handle<IDataListener<PlayerBonuses>> /*listener*/) override {
        listener = nullptr;
    }

    PlayerBonuses record;
    std::vector<PlayerBonus> pushed;
    Handle<IDataListener<PlayerBonuses>> listener;
};

/// A board with the charm and the boosters on it. Every booster's item is called after the booster, and owned
/// once.
class BoosterTest : public CharmTest, public IBoosterSelection, public IStoryDisplayState {
public:
    BoosterTest();
    ~BoosterTest() override;

    std::vector<std::string> GetSelectedItemIDs() const override {
        return selected;
    }
    std::vector<std::string> GetFreeItemIDs() const override {
        return free;
    }
    void ClearItemSelections() override {
        selected.clear();
    }
    void ClearFreeItems() override {
        free.clear();
    }
    bool IsDialogShowing() const override {
        return dialogShowing;
    }
    bool HasActiveTutorial() const override {
        return tutorialShowing;
    }

    /// Makes a booster with its data asset and its item; ids are `name` for the booster, `name` + "Item".
    template <class Effect>
    std::shared_ptr<Effect> Add(const std::string& name, TargetedBonusEffect::PickType pick,
                                std::vector<TargetedBonusEffect::TargetType> steps) {
        auto effect = std::make_shared<Effect>();
        effect->pickType = pick;
        effect->targets = std::move(steps);
        Register(name, effect);
        return effect;
    }
    void Register(const std::string& name, const std::shared_ptr<PlayerBonusEffect>& effect);
    /// Puts the booster runtime on the board; the bonus record is heard at its start.
    void StartRuntime();
    /// What the board sends once its level is on screen: the boosters taken into the level start.
    void ShowBoard();
    /// The bar's button; what it starts has spoken by the time this returns.
    void Tap(const std::string& bonus);
    void TapCell(Int2 cell);
    /// What the board's view sends once the board has settled.
    void Animated();
    int TileCount() const;

    FakeBackpack backpack;
    FakeBonusRecord bonusRecord;
    FakeDataSource<BonusItem> items;
    FakeDataSource<PlayerBonusData> bonuses;
    std::vector<std::string> selected;
    std::vector<std::string> free;
    bool dialogShowing = false;
    bool tutorialShowing = false;
    PlayerBonusLoader* runtime = nullptr;
};

} // namespace varelon
