#pragma once

#include "backend/records/inventory_records.h"
#include "content/rewards/reward_data.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varelon {

class BonusItem;
class CharmItem;
class CurrencyData;
class Image;
class ItemData;
class MacaronData;

/// Item id → count: the inventory as it was before a reward box.
using InventorySnapshot = std::map<std::string, std::uint64_t>;

/// An empty map when there is no inventory or it lists no items.
InventorySnapshot SnapshotOf(const std::optional<Backpack>& inventory);

/// The item assets that rewards name. Each answers nothing for an id that names no loaded asset.
class IRewardItems {
public:
    virtual ~IRewardItems() = default;

    virtual std::shared_ptr<CharmItem> Charm(const std::string& id) const = 0;
    virtual std::shared_ptr<BonusItem> Booster(const std::string& id) const = 0;
    virtual std::shared_ptr<MacaronData> Macaron(const std::string& id) const = 0;
    virtual std::shared_ptr<CurrencyData> Currency(const std::string& id) const = 0;
};

/// One reward box: what it gives, and the inventory just before it.
struct RewardsDisplayData {
    /// Rewards without an id are left out.
    RewardsDisplayData(std::span<const RewardData> rewards, std::optional<InventorySnapshot> snapshot);

    /// The counts of a backpack; empty when there is none or it lists no items.
    static InventorySnapshot GetStartingInventorySnapshot(const std::optional<Backpack>& inventory);
    std::uint64_t GetInventorySnapshotCount(const std::string& id) const;
    /// The inventory after this box. A macaron set that the box completes is crafted, so its count starts
    /// again at 0.
    InventorySnapshot GetEndingInventorySnapshot(const IRewardItems& items,
                                                 const std::optional<Backpack>& inventory = std::nullopt);

    std::vector<RewardData> RewardsToShow;
    std::optional<InventorySnapshot> InventorySnapshot;
};

/// What one reward entry shows.
struct RewardListEntryData {
    /// The three pictures of the entry, by its type: the item's icon alone for a currency or booster; the
    /// charm on its background; the macaron with what it crafts. Empty where a type has none.
    void GetSprites(SpriteRef& base, SpriteRef& charm, SpriteRef& crafted) const;
    /// Puts them on the images, and hides an image that has no picture. An unknown type changes nothing.
    void ApplySprites(const Handle<Image>& baseImage, const Handle<Image>& charmImage,
                      const Handle<Image>& craftedImage) const;
    /// A currency, booster, charm or macaron: the kinds of reward that an entry knows how to show.
    bool HasKnownType() const;

    RewardType Type = RewardType::Unknown;
    /// For macaron rewards and the charm levels that macarons reach.
    std::shared_ptr<varelon::MacaronData> MacaronData;
    /// The charm, booster or currency, or what a macaron crafts.
    std::shared_ptr<ItemData> CraftData;
    /// The macarons owned before the box.
    std::uint64_t StartValue = 0;
    std::uint64_t ModValue = 0;
    int RewardTier = 0;
};

/// A new item, or a charm level, shown full-screen after a box. Level 0 is newly obtained.
struct SpotlightData {
    std::shared_ptr<ItemData> Item;
    std::uint16_t Level = 0;
};

/// The entries of one box and the spotlights they earn.
struct RewardBoxEntries {
    std::vector<RewardListEntryData> entries;
    std::vector<SpotlightData> spotlights;
};

/// Charms first, then boosters, macarons and currencies, each in box order. Other types get no entry.
RewardBoxEntries BuildBoxEntries(const RewardsDisplayData& box, const IRewardItems& items);

/// The boxes from `from` up to `to`, merged by id in order of first appearance: quantities add up, and the
/// first one's type and tier stay.
std::vector<RewardData> ConsolidateRewards(std::span<const RewardsDisplayData> boxes, std::size_t from,
                                           std::size_t to);

/// The skip-all summary: booster lines (with the boosters that item macarons complete), then each charm's
/// lines (with the levels that charm macarons reach), then the macarons that are left over.
std::vector<RewardListEntryData> GroupSummary(std::span<const RewardListEntryData> records,
                                              const IRewardItems& items);

/// The layout of a box of `rewardCount` rewards among `layoutCount`: the last when there are too few.
std::size_t LayoutIndexFor(std::size_t rewardCount, std::size_t layoutCount);

/// Where one card more goes beside the `shown` cards that stand in their layout among `layouts` (one a card
/// count), without moving them: the first place after theirs, in the layouts for one card more and then for
/// more, that is clear of every card by `room` (a card and its gap); else `fallback`, or a row of its own
/// below the lowest card when a card stands on that.
Vec3 PlaceForOneMore(std::span<const std::vector<Vec3>> layouts, std::size_t shown, Vec2 room, Vec3 fallback);

} // namespace varelon

namespace varelon {

template <class T>
class AssetLoader;

/// The reward items among the loaded assets.
class LoadedRewardItems final : public IRewardItems {
public:
    LoadedRewardItems(AssetLoader<CharmItem>& charms, AssetLoader<BonusItem>& boosters,
                      AssetLoader<MacaronData>& macarons, AssetLoader<CurrencyData>& currencies);

    std::shared_ptr<CharmItem> Charm(const std::string& id) const override;
    std::shared_ptr<BonusItem> Booster(const std::string& id) const override;
    std::shared_ptr<MacaronData> Macaron(const std::string& id) const override;
    std::shared_ptr<CurrencyData> Currency(const std::string& id) const override;

private:
    AssetLoader<CharmItem>& charms;
    AssetLoader<BonusItem>& boosters;
    AssetLoader<MacaronData>& macarons;
    AssetLoader<CurrencyData>& currencies;
};

} // namespace varelon
