/*
 * In-memory fakes of the records, the map and the selections that the level-start panels work
 * with. FakeRecords holds one record and its listeners; a test pushes a new state through
 * Change(), and the fakes built on it add simple answers that are mostly fixed. FakeSelections
 * keeps what was chosen in public fields, for a test to read back.
 */
#pragma once

#include "ads/ad_fakes.h"
#include "backend/caches/record_handlers.h"
#include "backend/results/result.h"
#include "content/items/item_data.h"
#include "core/notifications/notification_contents.h"
#include "ui/level_start/level_selections.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

/// A record handler that tells its listeners at once, as the real ones do.
template <class Interface, class Record>
struct FakeRecords : Interface {
    Record GetData() const override {
        return record;
    }
    // The listener is called before this returns, so it must be non-null and ready to take data
    // when it registers. Registering twice means being told twice.
    void RegisterListener(Handle<IDataListener<Record>> listener) override {
        listeners.push_back(listener);
        listener->DataUpdated(record);
    }
    // Matches on the object behind the handle and drops all its entries.
    void UnregisterListener(Handle<IDataListener<Record>> listener) override {
        std::erase_if(listeners, [&](const auto& kept) { return kept.Get() == listener.Get(); });
    }
    void Change(Record changed) {
        record = std::move(changed);
        // A listener may be gone without having unregistered, so the handle is tested first.
        // DataUpdated must not register or unregister here, since that would change the vector
        // during the walk.
        for (const auto& listener : listeners) {
            if (listener) listener->DataUpdated(record);
        }
    }

    Record record{};
    std::vector<Handle<IDataListener<Record>>> listeners;
};

struct FakeHearts final : FakeRecords<IPlayerHeartHandler, PlayerHearts> {
    Task<PlayerHearts> ConsumeHeart() override {
        return {};
    }
    // Stops at 5 hearts: 4 becomes 5, and 5 stays 5, but the call is still counted and the
    // listeners are still told. The new number is read from them or from GetData(), not from the
    // returned task.
    Task<PlayerHearts> RestoreHeart() override {
        ++restored;
        Change({static_cast<std::uint8_t>(std::min(record.hearts + 1, 5)), record.heartsUsedAt});
        return {};
    }
    Task<PlayerHearts> UpdateHearts() override {
        return {};
    }
    bool HasArrived() const override {
        return arrived;
    }

    int restored = 0;
    // Set to false to act out hearts that have not come in yet.
    bool arrived = true;
};

// Adding and removing change nothing, and quantities read 0 whatever the record holds; only
// Change() moves the record.
struct FakeBackpack final : FakeRecords<IBackpackHandler, Backpack> {
    std::uint64_t GetQuantity(const std::string&) const override {
        return 0;
    }
    void AddItems(std::span<const InventoryItem>, std::span<const std::string>) override {}
    void RemoveItems(std::span<const InventoryItem>) override {}
    void AddItem(const std::string&, std::uint64_t) override {}
    void RemoveItem(const std::string&, std::uint64_t) override {}
};

struct FakeTeam final : FakeRecords<ITeamHandler, Team> {
    bool Has(const std::string&) const override {
        return false;
    }
    void AddCharm(std::span<const std::string>) override {}
    std::uint16_t GetCharmLevel(const std::string&) const override {
        return 1;
    }
};

struct FakeMap final : FakeRecords<IMapHandler, MapProgress> {
    std::int32_t GetCompletedLevelCount() const override {
        return 0;
    }
    // One level at a time can have stars; other ids get a default status.
    LevelStatus GetStatusForLevel(const std::string& levelID) const override {
        return levelID == starredLevel ? LevelStatus{100, stars} : LevelStatus{};
    }
    void SetExpectedLevelCount(std::int32_t) override {}

    std::string starredLevel;
    std::uint16_t stars = 0;
};

/// Writes down what the panel chose, as the hand-off does.
struct FakeSelections final : ILevelSelections {
    static constexpr const char* kDefaultCharm = "c34cc293ef1245842bc67261cdf4669b";

    void SetCharmSelection(std::string charmID) override {
        charm = std::move(charmID);
    }
    std::string GetSelectedCharmID() const override {
        return charm.empty() ? kDefaultCharm : charm;
    }
    void AddItemSelection(std::shared_ptr<ItemData> item) override {
        // Items are compared by id, so a second object with the same id is not added again.
        if (!Selected(item->ObjectID())) selected.push_back(std::move(item));
    }
    void RemoveItemSelection(const std::shared_ptr<ItemData>& item) override {
        std::erase_if(selected, [&item](const auto& kept) { return kept->ObjectID() == item->ObjectID(); });
    }
    void AddFreeItem(std::shared_ptr<ItemData> item) override {
        // Taken out of the selection first, so an item that becomes free is not also counted as a
        // chosen one.
        RemoveItemSelection(item);
        free.push_back(item->ObjectID());
    }
    bool Selected(const std::string& itemID) const {
        return std::ranges::any_of(selected,
                                   [&itemID](const auto& kept) { return kept->ObjectID() == itemID; });
    }
    void SetHadVideoOption(bool offered) override {
        hadVideoOption = offered;
    }

    std::string charm;
    std::vector<std::shared_ptr<ItemData>> selected;
    std::vector<std::string> free;
    bool hadVideoOption = false;
};

} // namespace varelon
