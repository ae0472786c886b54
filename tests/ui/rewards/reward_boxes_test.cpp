/*
 * Checks the steps that turn a box's rewards into what the player sees: entries in display order,
 * spotlights, the inventory a box ends with, merged totals across boxes, summary rows and card
 * positions. These run on plain data, with no engine or scene. The Items fixture resolves ids to
 * shared objects, so a test can compare pointers to prove that an entry refers to that very item.
 * Most expected numbers follow from two macarons: one with steps at 3, 6 and 10, and one that
 * completes a set at 5.
 */
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/currency_data.h"
#include "content/items/macaron_data.h"
#include "ui/rewards/reward_boxes.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

/// A charm "spark" with its macaron of steps [3, 6, 10], a booster "hammer" with a macaron of 5 that
/// makes one, a macaron of 0 that makes nothing, and gems.
struct Items final : IRewardItems {
    // The members declared at the end of the struct have their initialisers run before this body,
    // so the items can be filled in here.
    Items() {
        spark->oid = "spark";
        hammer->oid = "hammer";
        gems->oid = "gems";
        // The id is copied into the macaron, not moved, because it is used again as the map key.
        auto macaron = [this](std::string id, ItemFlags kind, std::string crafts, std::vector<int> steps,
                              std::uint64_t required) {
            auto made = std::make_shared<MacaronData>();
            made->oid = id;
            made->data.flags = kind;
            made->RewardItem = std::move(crafts);
            made->levels = std::move(steps);
            made->requiredForReward = required;
            macarons[id] = made;
        };
        // A charm macaron is described by its steps and leaves the set size at 0. The two item
        // macarons below do the reverse, with no steps and a set size.
        macaron("spark-macaron", ItemFlags::IsCharmMacaron, "spark", {3, 6, 10}, 0);
        macaron("hammer-macaron", ItemFlags::IsItemMacaron, "hammer", {}, 5);
        macaron("empty-macaron", ItemFlags::IsItemMacaron, "hammer", {}, 0);
    }

    std::shared_ptr<CharmItem> Charm(const std::string& id) const override {
        return id == "spark" ? spark : nullptr;
    }
    std::shared_ptr<BonusItem> Booster(const std::string& id) const override {
        return id == "hammer" ? hammer : nullptr;
    }
    std::shared_ptr<MacaronData> Macaron(const std::string& id) const override {
        // Uses find, as operator[] can't be called in a const method and would insert a null entry
        // for an unknown id.
        const auto found = macarons.find(id);
        return found == macarons.end() ? nullptr : found->second;
    }
    std::shared_ptr<CurrencyData> Currency(const std::string& id) const override {
        return id == "gems" ? gems : nullptr;
    }

    std::shared_ptr<CharmItem> spark = std::make_shared<CharmItem>();
    std::shared_ptr<BonusItem> hammer = std::make_shared<BonusItem>();
    std::shared_ptr<CurrencyData> gems = std::make_shared<CurrencyData>();
    std::map<std::string, std::shared_ptr<MacaronData>> macarons;
};

// Fields of RewardData that aren't named here keep their defaults.
RewardData Reward(RewardType type, std::string id, std::uint64_t quantity) {
    return {.Type = type, .RewardID = std::move(id), .Quantity = quantity};
}

// The input is deliberately out of display order, with one reward of empty id and one of unknown
// type.
TEST(RewardBoxes, EntriesComeCharmsBoostersMacaronsCurrenciesAndAnEmptyIdIsDropped) {
    const Items items;
    const std::vector<RewardData> rewards{
        Reward(RewardType::CurrencyData, "gems", 30), Reward(RewardType::MacaronData, "hammer-macaron", 2),
        Reward(RewardType::BonusItem, "", 1),         Reward(RewardType::Unknown, "mystery", 1),
        Reward(RewardType::BonusItem, "hammer", 2),   Reward(RewardType::CharmItem, "spark", 1),
    };
    const RewardsDisplayData box(rewards, InventorySnapshot{{"hammer-macaron", 1}});
    // Six rewards go in and five stay: the empty id is dropped when the box is made, while the
    // unknown type stays until the entries are built.
    EXPECT_EQ(box.RewardsToShow.size(), 5u);

    const RewardBoxEntries built = BuildBoxEntries(box, items);
    std::vector<RewardType> order;
    for (const auto& entry : built.entries)
        order.push_back(entry.Type);
    EXPECT_EQ(order, (std::vector{RewardType::CharmItem, RewardType::BonusItem, RewardType::MacaronData,
                                  RewardType::CurrencyData}));
    // Entry 2 is the macaron. It starts at the 1 already owned, and its CraftData is the item that
    // its set makes, not the macaron itself.
    EXPECT_EQ(built.entries[2].StartValue, 1u);
    EXPECT_EQ(built.entries[2].CraftData, items.hammer);
    // The new charm and the new booster; the macaron is still short of its set.
    EXPECT_EQ(built.spotlights.size(), 2u);
}

// Owning 2 and gaining 5 gives 7, which passes the steps at 3 and 6 but not the one at 10. Levels
// count from 0, so those two steps are levels 0 and 1.
TEST(RewardBoxes, ACharmMacaronPassingTwoStepsSpotlightsBothLevelsInOrder) {
    const Items items;
    const std::vector<RewardData> rewards{Reward(RewardType::MacaronData, "spark-macaron", 5)};
    const RewardBoxEntries built =
        BuildBoxEntries(RewardsDisplayData(rewards, InventorySnapshot{{"spark-macaron", 2}}), items);

    ASSERT_EQ(built.spotlights.size(), 2u);
    EXPECT_EQ(built.spotlights[0].Level, 0);
    EXPECT_EQ(built.spotlights[1].Level, 1);
    EXPECT_EQ(built.spotlights[0].Item, items.spark);
}

// Three starts are tried with the same rewards: one that stays short of the set, one that
// completes it exactly, and one with no known inventory.
TEST(RewardBoxes, TheNextBoxStartsWhereTheLastEndedAndACompletedSetStartsAgain) {
    const Items items;
    const std::vector<RewardData> first{Reward(RewardType::MacaronData, "hammer-macaron", 2),
                                        Reward(RewardType::BonusItem, "hammer", 1)};
    RewardsDisplayData box(first, InventorySnapshot{{"hammer-macaron", 1}, {"hammer", 4}});
    // 1 + 2 macarons stay below the set of 5 and carry over as 3. Plain boosters just add up: 4 +
    // 1 = 5.
    InventorySnapshot after = box.GetEndingInventorySnapshot(items);
    EXPECT_EQ(after["hammer-macaron"], 3u);
    EXPECT_EQ(after["hammer"], 5u);

    // 3 + 2 reaches 5 exactly, so the set is used up and the next box starts from 0, not from 5.
    RewardsDisplayData completing(first, InventorySnapshot{{"hammer-macaron", 3}});
    EXPECT_EQ(completing.GetEndingInventorySnapshot(items)["hammer-macaron"], 0u);

    // With no snapshot the count starts from 0, so the 2 gained are the whole result.
    RewardsDisplayData unknownStart(first, std::nullopt);
    EXPECT_EQ(unknownStart.GetEndingInventorySnapshot(items)["hammer-macaron"], 2u);
}

// The boxes hold hammers 1 and 2 and gems 5 and 7, so the merged totals are 3 and 12.
TEST(RewardBoxes, ConsolidationMergesIdsAcrossTheChosenBoxes) {
    const std::vector<RewardsDisplayData> boxes{
        {std::vector{Reward(RewardType::BonusItem, "hammer", 1), Reward(RewardType::CurrencyData, "gems", 5)},
         {}},
        {std::vector{Reward(RewardType::CurrencyData, "gems", 7)}, {}},
        {std::vector{Reward(RewardType::BonusItem, "hammer", 2)}, {}},
    };
    const auto all = ConsolidateRewards(boxes, 0, 3);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].RewardID, "hammer");
    EXPECT_EQ(all[0].Quantity, 3u);
    EXPECT_EQ(all[1].Quantity, 12u);

    // The two numbers are a start and an end that is left out. An end past the last box is cut to
    // the number of boxes, so 1 to 9 covers the second and third. Equal bounds, or a start beyond
    // the end, give an empty result.
    EXPECT_EQ(ConsolidateRewards(boxes, 1, 9).size(), 2u);
    EXPECT_TRUE(ConsolidateRewards(boxes, 2, 2).empty());
    EXPECT_TRUE(ConsolidateRewards(boxes, 3, 1).empty());
}

// Booster rows come first, then charm levels, then macarons. Crafted hammers are added to the
// hammers won directly, so they share one row.
TEST(RewardBoxes, TheSummaryGroupsBoostersWithTheSetsThatMacaronsComplete) {
    const Items items;
    const std::vector<RewardListEntryData> records{
        {.Type = RewardType::BonusItem, .CraftData = items.hammer, .ModValue = 1},
        {.Type = RewardType::MacaronData,
         .MacaronData = items.Macaron("hammer-macaron"),
         .StartValue = 4,
         .ModValue = 8},
        {.Type = RewardType::MacaronData,
         .MacaronData = items.Macaron("spark-macaron"),
         .StartValue = 2,
         .ModValue = 5},
        {.Type = RewardType::BonusItem, .CraftData = items.hammer, .ModValue = 2},
        {.Type = RewardType::MacaronData, .MacaronData = items.Macaron("empty-macaron"), .ModValue = 3},
        {.Type = RewardType::CurrencyData, .CraftData = items.gems, .ModValue = 40},
    };
    const auto summary = GroupSummary(records, items);

    // The size is asserted before the rows are indexed. The gems are in the records but have no
    // row among the six.
    ASSERT_EQ(summary.size(), 6u);
    EXPECT_EQ(summary[0].Type, RewardType::BonusItem);
    EXPECT_EQ(summary[0].ModValue, 1u + 2u + 2u) << "12 macarons of 5 make two hammers";
    // The spark macaron goes from 2 to 7 and passes two steps. Each passed step gets a charm row
    // whose StartValue is the step itself, 3 and then 6.
    EXPECT_EQ(summary[1].Type, RewardType::CharmItem);
    EXPECT_EQ(summary[1].StartValue, 3u);
    EXPECT_EQ(summary[2].StartValue, 6u);
    EXPECT_EQ(summary[3].MacaronData, items.Macaron("hammer-macaron"));
    // 4 owned and 8 gained make 12. Two sets of 5 became hammers, which leaves 2 on the macaron's
    // row.
    EXPECT_EQ(summary[3].ModValue, 2u);
    EXPECT_EQ(summary[4].MacaronData, items.Macaron("spark-macaron"));
    // A macaron whose set is 0 makes nothing, and its count stays on its row.
    EXPECT_EQ(summary[5].MacaronData, items.Macaron("empty-macaron"));
}

// The index is the number of rewards minus one, held within the layouts at both ends, so a box of
// 0 rewards still gets index 0.
TEST(RewardBoxes, ABoxOfMoreRewardsThanLayoutsTakesTheLast) {
    EXPECT_EQ(LayoutIndexFor(1, 4), 0u);
    EXPECT_EQ(LayoutIndexFor(4, 4), 3u);
    EXPECT_EQ(LayoutIndexFor(5, 4), 3u);
    EXPECT_EQ(LayoutIndexFor(0, 4), 0u);
}

TEST(RewardBoxes, OneCardMoreStandsBesideTheCardsShownAndOnNoneOfThem) {
    // The box's own layouts: three in the top row, then a lower row, each row centred.
    const std::vector<std::vector<Vec3>> layouts = {
        {{0, 380, 0}},
        {{-170, 380, 0}, {170, 380, 0}},
        {{-300, 380, 0}, {0, 380, 0}, {300, 380, 0}},
        {{-300, 380, 0}, {0, 380, 0}, {300, 380, 0}, {0, 0, 0}},
        {{-300, 380, 0}, {0, 380, 0}, {300, 380, 0}, {-170, 0, 0}, {170, 0, 0}},
        {{-300, 380, 0}, {0, 380, 0}, {300, 380, 0}, {-300, 0, 0}, {0, 0, 0}, {300, 0, 0}}};
    // The room is the spacing a card needs, sideways and downwards. With two cards at x -170 and
    // 170, a third between them would be 170 from each, less than 300, so it drops by 380 to y 0.
    // With five cards the lower row is blocked in the same way, and the place falls to y -380.
    constexpr Vec2 kRoom{300, 380};
    // Differs from the places expected below, so a result that merely fell back can't pass for a
    // computed one.
    constexpr Vec3 kFallback{0, -120, 0};
    const struct {
        std::size_t shown;
        Vec3 place;
    } cases[] = {
        {0, {0, 380, 0}}, {1, {300, 380, 0}}, {2, {0, 0, 0}},    {3, {0, 0, 0}},
        {4, {300, 0, 0}}, {5, {0, -380, 0}},  {6, {0, -380, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceForOneMore(layouts, c.shown, kRoom, kFallback), c.place) << c.shown << " cards shown";
    }
    EXPECT_EQ(PlaceForOneMore({}, 2, kRoom, kFallback), kFallback) << "no layouts";
}

} // namespace
} // namespace varelon
