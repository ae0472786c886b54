/*
 * Turns the rewards of a box into what the reward screens show. A RewardsDisplayData holds the
 * rewards and the inventory counts from before the box; BuildBoxEntries looks each reward up
 * through IRewardItems and yields list entries and full-screen spotlights. For a skip over several
 * boxes, ConsolidateRewards merges rewards by id, and GroupSummary regroups finished entries into
 * booster, charm and left-over macaron lines. Macaron arithmetic rests on two helpers, MaxCountOf
 * and StepsPassed, so the entries and the summary agree on when a set completes or a level is
 * reached. The layout functions at the end work on plain positions and touch no nodes.
 */
#include "ui/rewards/reward_boxes.h"

#include "backend/records/inventory_records.h"
#include "content/assets/asset_loader.h"
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/currency_data.h"
#include "content/items/macaron_data.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/widgets/graphics/image.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

/// The count that completes a macaron; 0 for one that completes nothing.
std::uint64_t MaxCountOf(const MacaronData& macaron) {
    // The clamp comes before the cast: a negative count turned unsigned would become a huge goal
    // that no macaron count could reach.
    return static_cast<std::uint64_t>(std::max(macaron.MaxCount(), 0));
}

// The kind is a flag on the asset's shared item data, and it decides whether a full set yields a
// charm or a booster.
bool IsMacaronOf(const MacaronData& macaron, ItemFlags kind) {
    return macaron.Object().HasFlag(kind);
}

/// The level steps that a macaron count passes on its way from `start` to `start + added`, in order.
std::vector<std::uint16_t> StepsPassed(const MacaronData& macaron, std::uint64_t start, std::uint64_t added) {
    // Holds indices into `levels`, not counts. With levels 5, 15 and 30, a start of 4 and 12 added
    // reach 16, which passes 5 and 15 and gives 0 and 1.
    std::vector<std::uint16_t> passed;
    for (std::size_t i = 0; i < macaron.levels.size(); ++i) {
        const auto step = static_cast<std::uint64_t>(std::max(macaron.levels[i], 0));
        // The lower bound is strict, so a step on which the count already stood is not passed a
        // second time. For the same reason a step of 0 is never passed.
        if (start < step && step <= start + added) passed.push_back(static_cast<std::uint16_t>(i));
    }
    return passed;
}

} // namespace

InventorySnapshot SnapshotOf(const std::optional<Backpack>& inventory) {
    InventorySnapshot snapshot;
    if (!inventory || !inventory->items) return snapshot;
    // Plain assignment, so the later count stands when an id is listed twice.
    for (const InventoryItem& item : *inventory->items)
        snapshot[item.id] = item.count;
    return snapshot;
}

// The type is written with its namespace because the struct has a member of the same name, which
// hides it inside the class.
RewardsDisplayData::RewardsDisplayData(std::span<const RewardData> rewards,
                                       std::optional<varelon::InventorySnapshot> snapshot)
    : InventorySnapshot(std::move(snapshot)) {
    for (const RewardData& reward : rewards) {
        if (!reward.RewardID.empty()) RewardsToShow.push_back(reward);
    }
}

InventorySnapshot RewardsDisplayData::GetStartingInventorySnapshot(const std::optional<Backpack>& inventory) {
    return SnapshotOf(inventory);
}

void RewardListEntryData::GetSprites(SpriteRef& base, SpriteRef& charm, SpriteRef& crafted) const {
    // All three are cleared first, so a caller that reuses its sprites never keeps a picture from
    // an earlier entry.
    base = charm = crafted = {};
    switch (Type) {
    case RewardType::CurrencyData:
    case RewardType::BonusItem:
        if (CraftData) base = CraftData->Object()._icon;
        break;
    case RewardType::CharmItem:
        // The cast gives null both for a missing item and for one that is no charm; either way the
        // entry stays without pictures.
        if (const auto* item = dynamic_cast<const CharmItem*>(CraftData.get())) {
            base = item->BackgroundCollected;
            charm = item->IconCollected;
        }
        break;
    case RewardType::MacaronData:
        // Both pictures come from the macaron asset itself, so what it crafts can be pictured even
        // when CraftData is empty.
        if (MacaronData) {
            base = MacaronData->MacaronImage;
            crafted = MacaronData->Object()._icon;
        }
        break;
    default:
        break;
    }
}

// ApplySprites and the entry's SetEntryData refuse whatever this rejects. A new reward type
// therefore needs a case here as well as in GetSprites.
bool RewardListEntryData::HasKnownType() const {
    switch (Type) {
    case RewardType::CurrencyData:
    case RewardType::BonusItem:
    case RewardType::CharmItem:
    case RewardType::MacaronData:
        return true;
    default:
        return false;
    }
}

void RewardListEntryData::ApplySprites(const Handle<Image>& baseImage, const Handle<Image>& charmImage,
                                       const Handle<Image>& craftedImage) const {
    if (!HasKnownType()) {
        Log::Error("ApplySprites: Unknown RewardType in RewardListEntryData");
        return;
    }
    SpriteRef sprites[3];
    GetSprites(sprites[0], sprites[1], sprites[2]);
    // The order must match the order of the GetSprites arguments above, since both arrays are
    // walked with one index.
    const Handle<Image>* images[] = {&baseImage, &charmImage, &craftedImage};
    for (std::size_t i = 0; i < 3; ++i) {
        const Handle<Image>& image = *images[i];
        // An entry may lack some of the images; the others are still filled.
        if (!image) continue;
        image->sprite = sprites[i];
        image->GetNode().SetActive(static_cast<bool>(sprites[i]));
    }
}

std::uint64_t RewardsDisplayData::GetInventorySnapshotCount(const std::string& id) const {
    // No snapshot and an id that the snapshot doesn't list both count as owning none. The lookup
    // uses find, so asking never adds an id.
    if (!InventorySnapshot) return 0;
    const auto found = InventorySnapshot->find(id);
    return found == InventorySnapshot->end() ? 0 : found->second;
}

InventorySnapshot RewardsDisplayData::GetEndingInventorySnapshot(const IRewardItems& items,
                                                                 const std::optional<Backpack>& inventory) {
    varelon::InventorySnapshot ending;
    // The rewards are assigned first and the owned counts added on top. The other way round, the
    // assignment would overwrite what was owned.
    for (const RewardData& reward : RewardsToShow)
        ending[reward.RewardID] = reward.Quantity;

    // The snapshot taken here is kept in the member, so later calls to GetInventorySnapshotCount
    // see it too. A snapshot that is already there wins over `inventory`.
    if (!InventorySnapshot && inventory) InventorySnapshot = SnapshotOf(inventory);
    if (InventorySnapshot) {
        for (const auto& [id, count] : *InventorySnapshot)
            ending[id] += count;
    }

    // This has to come after both sums, as only the total tells whether a set is full: 4 owned and
    // 1 won of a set of 5 make 5, which is written back as 0.
    for (const RewardData& reward : RewardsToShow) {
        if (reward.Type != RewardType::MacaronData) continue;
        const auto macaron = items.Macaron(reward.RewardID);
        if (macaron && ending[reward.RewardID] >= MaxCountOf(*macaron)) ending[reward.RewardID] = 0;
    }
    return ending;
}

RewardBoxEntries BuildBoxEntries(const RewardsDisplayData& box, const IRewardItems& items) {
    RewardBoxEntries built;
    // Walks the box once for one type. The order of the calls below is what puts charms before
    // boosters, macarons and currencies; a reward of another type matches no call.
    auto each = [&](RewardType type, auto&& add) {
        for (const RewardData& reward : box.RewardsToShow) {
            if (reward.Type == type) add(reward);
        }
    };

    each(RewardType::CharmItem, [&](const RewardData& reward) {
        auto charm = items.Charm(reward.RewardID);
        built.entries.push_back({.Type = reward.Type, .CraftData = charm, .RewardTier = reward.RewardTier});
        built.spotlights.push_back({charm, 0});
    });
    // The quantity goes into the entry, but there is a single spotlight however many boosters the
    // reward holds.
    each(RewardType::BonusItem, [&](const RewardData& reward) {
        auto booster = items.Booster(reward.RewardID);
        built.entries.push_back({.Type = reward.Type,
                                 .CraftData = booster,
                                 .ModValue = reward.Quantity,
                                 .RewardTier = reward.RewardTier});
        built.spotlights.push_back({booster, 0});
    });
    each(RewardType::MacaronData, [&](const RewardData& reward) {
        // StartValue is the count from before the box, so the entry can fill from there: 3 owned
        // and 2 won give a start of 3 and a ModValue of 2.
        RewardListEntryData entry{.Type = reward.Type,
                                  .MacaronData = items.Macaron(reward.RewardID),
                                  .StartValue = box.GetInventorySnapshotCount(reward.RewardID),
                                  .ModValue = reward.Quantity,
                                  .RewardTier = reward.RewardTier};
        const MacaronData* macaron = entry.MacaronData.get();
        if (macaron) {
            // Unlike the entry's progress, this total isn't capped at the full set.
            const std::uint64_t reached = entry.StartValue + entry.ModValue;
            // A macaron that completes nothing crafts nothing.
            const bool completes = MaxCountOf(*macaron) > 0 && reached >= MaxCountOf(*macaron);
            if (IsMacaronOf(*macaron, ItemFlags::IsCharmMacaron)) {
                auto charm = items.Charm(macaron->RewardItem);
                entry.CraftData = charm;
                // A charm with levels earns one spotlight for each step passed, with the step's
                // index as its level. Levels 5 and 15 with 4 owned and 12 won give spotlights for
                // levels 0 and 1. Without levels, a full set gives a single one at level 0.
                if (charm && !macaron->levels.empty()) {
                    for (std::uint16_t level : StepsPassed(*macaron, entry.StartValue, entry.ModValue)) {
                        built.spotlights.push_back({charm, level});
                    }
                } else if (charm && completes) {
                    built.spotlights.push_back({charm, 0});
                }
            } else if (IsMacaronOf(*macaron, ItemFlags::IsItemMacaron)) {
                auto booster = items.Booster(macaron->RewardItem);
                entry.CraftData = booster;
                // One spotlight, even when the count completes several sets at once.
                if (booster && completes) built.spotlights.push_back({booster, 0});
            }
        }
        // Runs for a macaron whose asset wasn't found as well; its entry then has no MacaronData
        // and falls back to a plain quantity. The move comes last because the code above still
        // fills CraftData.
        built.entries.push_back(std::move(entry));
    });
    each(RewardType::CurrencyData, [&](const RewardData& reward) {
        built.entries.push_back({.Type = reward.Type,
                                 .CraftData = items.Currency(reward.RewardID),
                                 .ModValue = reward.Quantity,
                                 .RewardTier = reward.RewardTier});
    });
    return built;
}

std::vector<RewardData> ConsolidateRewards(std::span<const RewardsDisplayData> boxes, std::size_t from,
                                           std::size_t to) {
    std::vector<RewardData> merged;
    // `to` may lie past the last box; it is cut to the number of boxes. A `from` at or beyond that
    // end gives an empty list.
    for (std::size_t index = from; index < std::min(to, boxes.size()); ++index) {
        for (const RewardData& reward : boxes[index].RewardsToShow) {
            // Only the id is compared. Boxes holding a×2, b×1 and a×3 merge into a×5 and b×1, in
            // that order.
            auto same = std::ranges::find(merged, reward.RewardID, &RewardData::RewardID);
            if (same == merged.end()) {
                merged.push_back(reward);
            } else {
                same->Quantity += reward.Quantity;
            }
        }
    }
    return merged;
}

std::vector<RewardListEntryData> GroupSummary(std::span<const RewardListEntryData> records,
                                              const IRewardItems& items) {
    // Three piles are filled in one walk over the records and joined at the end, so the order of
    // the summary doesn't depend on how the record types are mixed.
    std::vector<RewardListEntryData> boosters;
    // A list of pairs rather than a map keeps the charms in order of first appearance. The pointer
    // serves as a key to tell charms apart.
    std::vector<std::pair<const ItemData*, std::vector<RewardListEntryData>>> charms;
    std::vector<RewardListEntryData> leftOver;

    auto addBooster = [&](const std::shared_ptr<ItemData>& booster, std::uint64_t quantity, int tier) {
        // Lines match when they point at the same item object, so boosters won directly and
        // boosters crafted from macarons share a line.
        auto line = std::ranges::find(boosters, booster, &RewardListEntryData::CraftData);
        if (line == boosters.end()) {
            boosters.push_back({.Type = RewardType::BonusItem, .CraftData = booster, .RewardTier = tier});
            // Adding to the vector may move its contents, so the iterator is taken anew before the
            // quantity is added.
            line = std::prev(boosters.end());
        }
        line->ModValue += quantity;
    };
    // The reference holds only until another charm is added, since the outer vector may then move
    // its lists. Callers push to it at once and don't keep it.
    auto charmLines = [&](const ItemData* charm) -> std::vector<RewardListEntryData>& {
        auto lines = std::ranges::find(charms, charm, &decltype(charms)::value_type::first);
        if (lines == charms.end())
            return charms.emplace_back(charm, std::vector<RewardListEntryData>{}).second;
        return lines->second;
    };

    // A record without its asset, and a currency, match no branch and get no line.
    for (const RewardListEntryData& record : records) {
        if (record.Type == RewardType::BonusItem && record.CraftData) {
            addBooster(record.CraftData, record.ModValue, record.RewardTier);
        } else if (record.Type == RewardType::CharmItem && record.CraftData) {
            charmLines(record.CraftData.get()).push_back(record);
        } else if (record.Type == RewardType::MacaronData && record.MacaronData) {
            const MacaronData& macaron = *record.MacaronData;
            const std::uint64_t maxCount = MaxCountOf(macaron);
            std::uint64_t reached = record.StartValue + record.ModValue;
            RewardListEntryData rest = record;

            if (IsMacaronOf(macaron, ItemFlags::IsItemMacaron)) {
                auto booster = items.Booster(macaron.RewardItem);
                if (booster && maxCount > 0 && reached >= maxCount) {
                    // Whole sets become boosters and the remainder stays as macarons. With 4
                    // owned, 8 won and a set of 5, the total of 12 gives 2 boosters and a rest
                    // that starts at 0 and adds 2.
                    addBooster(booster, reached / maxCount, record.RewardTier);
                    reached %= maxCount;
                    rest.StartValue = 0;
                    rest.ModValue = reached;
                }
            } else if (IsMacaronOf(macaron, ItemFlags::IsCharmMacaron)) {
                auto charm = items.Charm(macaron.RewardItem);
                // The step's count travels as StartValue, together with the macaron. SetEntryData
                // finds the level again by searching the macaron's levels for that count, so the
                // two must stay in step.
                auto levelLine = [&](std::uint64_t start) {
                    return RewardListEntryData{.Type = RewardType::CharmItem,
                                               .MacaronData = record.MacaronData,
                                               .CraftData = charm,
                                               .StartValue = start,
                                               .RewardTier = record.RewardTier};
                };
                if (charm && !macaron.levels.empty()) {
                    for (std::uint16_t level : StepsPassed(macaron, record.StartValue, record.ModValue)) {
                        charmLines(charm.get())
                            .push_back(levelLine(static_cast<std::uint64_t>(macaron.levels[level])));
                    }
                } else if (charm && maxCount > 0 && reached >= maxCount) {
                    // With no levels to search, the entry reads as the charm on its own, and the
                    // start of 0 has no further meaning.
                    charmLines(charm.get()).push_back(levelLine(0));
                }
                // Once the charm's full count is reached nothing is left over, whatever the
                // surplus; until then the macarons keep their own line beside the level lines.
                if (maxCount > 0 && reached >= maxCount) rest.ModValue = 0;
            } else {
                continue;
            }
            // A rest of 0 means that everything won went into a crafted item, so it gets no line.
            if (rest.ModValue != 0) leftOver.push_back(std::move(rest));
        }
    }

    std::vector<RewardListEntryData> summary = std::move(boosters);
    for (auto& [charm, lines] : charms)
        summary.insert(summary.end(), lines.begin(), lines.end());
    summary.insert(summary.end(), leftOver.begin(), leftOver.end());
    return summary;
}

std::size_t LayoutIndexFor(std::size_t rewardCount, std::size_t layoutCount) {
    // Keeps the subtraction below from wrapping around at 0. The result is 0 for no layouts too,
    // so callers must check for an empty list before indexing.
    if (layoutCount == 0 || rewardCount == 0) return 0;
    // With 5 layouts, 3 rewards use index 2 and 7 rewards use index 4.
    return std::min(rewardCount, layoutCount) - 1;
}

Vec3 PlaceForOneMore(std::span<const std::vector<Vec3>> layouts, std::size_t shown, Vec2 room,
                     Vec3 fallback) {
    if (layouts.empty()) return fallback;
    const std::vector<Vec3>& placed = layouts[LayoutIndexFor(shown, layouts.size())];
    // A layout can have fewer places than cards shown, so only the places that exist count as
    // occupied.
    const auto cards = std::span(placed).first(std::min(shown, placed.size()));
    const auto isClear = [&](Vec3 place) {
        return std::ranges::none_of(cards, [&](Vec3 card) {
            // Two cards collide only when they are too close on both axes. With a room of 100 by
            // 150 and a card at the origin, a place at x 90 on the same row is taken, while one at
            // exactly x 100 is clear.
            return std::abs(card.x - place.x) < room.x && std::abs(card.y - place.y) < room.y;
        });
    };

    // A layout for more cards centres its row anew, so its next place may lie on a card already shown.
    for (std::size_t count = shown + 1; count <= layouts.size(); ++count) {
        const std::vector<Vec3>& places = layouts[count - 1];
        // Starts behind the places that the shown cards would take in this layout, as those are
        // meant for cards already standing.
        for (std::size_t i = shown; i < places.size(); ++i) {
            if (isClear(places[i])) return places[i];
        }
    }
    // The empty check also protects the minimum below, which needs at least one card.
    if (cards.empty() || isClear(fallback)) return fallback;
    // Going down lowers y. With the lowest card at -50 and a room of 150 high, the new row lies at
    // -200, exactly far enough to count as clear.
    const float lowest = std::ranges::min(cards, {}, [](Vec3 card) { return card.y; }).y;
    return {fallback.x, lowest - room.y, fallback.z};
}

// Only references are kept, so the four loaders must outlive this object.
LoadedRewardItems::LoadedRewardItems(AssetLoader<CharmItem>& charms, AssetLoader<BonusItem>& boosters,
                                     AssetLoader<MacaronData>& macarons,
                                     AssetLoader<CurrencyData>& currencies)
    : charms(charms), boosters(boosters), macarons(macarons), currencies(currencies) {}

// This and the three lookups below ask their loader anew on each call; nothing is cached here.
std::shared_ptr<CharmItem> LoadedRewardItems::Charm(const std::string& id) const {
    return charms.FindById(id);
}

std::shared_ptr<BonusItem> LoadedRewardItems::Booster(const std::string& id) const {
    return boosters.FindById(id);
}

std::shared_ptr<MacaronData> LoadedRewardItems::Macaron(const std::string& id) const {
    return macarons.FindById(id);
}

std::shared_ptr<CurrencyData> LoadedRewardItems::Currency(const std::string& id) const {
    return currencies.FindById(id);
}

} // namespace varelon
