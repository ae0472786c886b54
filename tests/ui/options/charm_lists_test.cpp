/*
 * Tests the charm inventory, the charm selection and the item list against the loaded charm and
 * macaron assets. The fixture loads those assets, while the backpack and the team are fakes that a
 * test fills before it makes a display. Display builds a list with a given number of slots, and
 * Rows asks it for its row data, sorts them with the display's own comparer and turns them into
 * text. The selection test works on the list entries themselves, through a message and a tap.
 */
#include "content/assets/asset_loader.h"
#include "content/items/charm_item.h"
#include "content/items/item_cache.h"
#include "content/items/macaron_data.h"
#include "core/messages/message_center.h"
#include "platform/engine/templates.h"
#include "ui/charms/charm_list_entry.h"
#include "ui/inventory/charm_inventory_display.h"
#include "ui/inventory/inventory_panels.h"
#include "ui/level_start/panel_fakes.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// The team as the records hold it, levels included.
struct FakeRoster final : FakeRecords<ITeamHandler, Team> {
    bool Has(const std::string& id) const override {
        return record.playerTeam &&
               std::ranges::any_of(*record.playerTeam, [&](const Roster& r) { return r.id == id; });
    }
    void AddCharm(std::span<const std::string>) override {}
    // A level of 0 can mean no team, a charm that is not in it, or one that is held at level 0, so
    // ownership has to be asked of Has.
    std::uint16_t GetCharmLevel(const std::string& id) const override {
        if (!record.playerTeam) return 0;
        const auto found = std::ranges::find(*record.playerTeam, id, &Roster::id);
        return found == record.playerTeam->end() ? 0 : found->level;
    }
};

struct CharmLists : ScreensTest {
    CharmLists() {
        Container& services = RunLong().Services();
        charms = &services.Resolve<AssetLoader<CharmItem>>();
        macarons = &services.Resolve<AssetLoader<MacaronData>>();
        StartSequence(owner, charms->LoadAssets());
        StartSequence(owner, macarons->LoadAssets());
        // Loading takes a number of steps, so both kinds are waited for. A failed EXPECT_TRUE is
        // reported but does not stop the constructor.
        EXPECT_TRUE(StepUntil([this] {
            return charms->GetLoadedAssets().size() >= 20 && macarons->GetLoadedAssets().size() >= 22;
        }));
        // Both lists are optional. From here on they are present and empty, which is not the same
        // as absent.
        backpack.record.items.emplace();
        team.record.playerTeam.emplace();
    }

    // Goes from a name to an object ID by way of the name key: "HummexMacaron" is looked up as
    // "$Item_HummexMacaron_Name". A name that is not found gives an empty string and no failure.
    std::string Macaron(std::string_view name) const {
        const std::string key = "$Item_" + std::string(name) + "_Name";
        const auto found =
            macarons->FindAsset([&key](const MacaronData& m) { return m.Object().locNameKey == key; });
        return found ? found->ObjectID() : std::string();
    }

    std::shared_ptr<CharmItem> Charm(std::string_view name) const {
        const std::string key = "$Item_" + std::string(name) + "_Name";
        const auto found =
            charms->FindAsset([&key](const CharmItem& c) { return c.Object().locNameKey == key; });
        // ADD_FAILURE, because FAIL and the ASSERT macros can be used only in functions that
        // return void.
        if (!found) ADD_FAILURE() << "no charm " << name;
        return found;
    }

    // The four macarons set the charms on show, so a fifth slot stays without one. The slots have
    // to be in the list before SetCharms fills it.
    CharmInventoryDisplay& Display(CharmEntryType type, int slots) {
        Node& node = AddNode("Charms");
        auto& display = node.Add<CharmInventoryDisplay>(*macarons, *charms, backpack, team);
        display._displayType = type;
        display._jewelMacarons = {Macaron("SpotwingMacaron"), Macaron("HummexMacaron"),
                                  Macaron("ShellonMacaron"), Macaron("CorvelMacaron")};
        Node& content = node.AddChild("Content");
        Templates::Register("TestCharmEntry", [](Node& made) { made.Add<CharmList_Entry>(); });
        display._charmDisplays = CharmListView(content, TemplateRef("TestCharmEntry"));
        for (int i = 0; i < slots; ++i) {
            Node& slot = content.AddChild("Slot");
            auto& entry = slot.Add<CharmList_Entry>();
            entry._activeImage = slot.AddChild("Chosen");
            display._charmDisplays.AddEntry(entry);
        }
        display.SetCharms();
        return display;
    }

    /// "Name state progress/requirement" of each row in its order, "-" for an empty slot.
    std::vector<std::string> Rows(const CharmInventoryDisplay& display, int slots) const {
        std::vector<CharmList_EntryData> rows = display.MakeRows(slots);
        // Rows that compare as equal keep the order in which MakeRows gave them.
        std::ranges::stable_sort(rows, CharmInventoryDisplay::ProgressComparer{});
        std::vector<std::string> named;
        for (const CharmList_EntryData& row : rows) {
            // Indexed by the number of the state, so the names must stand in the order of the
            // enum.
            const char* states[] = {"hidden", "collecting", "upgrading", "complete"};
            named.push_back((row.charmItem ? row.charmItem->Object().locNameKey : std::string("-")) + " " +
                            states[static_cast<int>(row.progressState)] + " " + std::to_string(row.progress) +
                            "/" + std::to_string(row.requirement));
        }
        return named;
    }

    // The displays are gone before the records they listen to.
    ~CharmLists() override {
        // A class's own members are destroyed before its base. Without this reset the engine,
        // which comes from the base, would outlive backpack and team.
        engine.reset();
    }

    FakeBackpack backpack;
    FakeRoster team;
    AssetLoader<CharmItem>* charms = nullptr;
    AssetLoader<MacaronData>* macarons = nullptr;
};

TEST_F(CharmLists, OwnedCharmsComeFirstThenTheClosestToBeingCollectedThenTheHiddenAndTheEmptySlots) {
    team.record.playerTeam = {{Charm("Spotwing")->Charm, 1, true}};
    // Spotwing leads because it is owned, though the backpack has none of its macarons. Hummex
    // with 7 comes before Shellon with 3, against their order in the backpack, and Corvel with
    // none stays hidden.
    backpack.record.items = {{Macaron("ShellonMacaron"), 3}, {Macaron("HummexMacaron"), 7}};
    CharmInventoryDisplay& display = Display(CharmEntryType::Inventory, 5);
    const std::vector<std::string> rows = Rows(display, 5);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_THAT(rows[0], StartsWith("$Item_Spotwing_Name upgrading"));
    EXPECT_THAT(rows[1], StartsWith("$Item_Hummex_Name collecting 7/"));
    EXPECT_THAT(rows[2], StartsWith("$Item_Shellon_Name collecting 3/"));
    EXPECT_THAT(rows[3], StartsWith("$Item_Corvel_Name hidden 0/"));
    EXPECT_EQ(rows[4], "- hidden 0/0") << "a slot without a macaron";

    // Rows makes its data anew from the records, so it is enough to write to the record. Going
    // from level 1 to 2 turns upgrading into complete.
    team.record.playerTeam = {{Charm("Spotwing")->Charm, 2, true}};
    EXPECT_THAT(Rows(display, 5)[0], StartsWith("$Item_Spotwing_Name complete"));
}

TEST_F(CharmLists, TheSelectionListsOnlyOwnedCharmsAndMarksTheChosenOne) {
    const std::string spotwing = Charm("Spotwing")->Charm;
    const std::string hummex = Charm("Hummex")->Charm;
    // Spotwing is owned at level 0, so the list has to go by membership and not by level. Shellon
    // has five macarons but is not in the team, so it must be missing.
    team.Change({std::vector<Roster>{{spotwing, 0, true}, {hummex, 1, false}}});
    backpack.Change({std::vector<InventoryItem>{{Macaron("ShellonMacaron"), 5}}});
    CharmInventoryDisplay& display = Display(CharmEntryType::Selection, 4);
    MessageCenter::QueueMessage<MessageID::SetBoonspark>(hummex);
    Step(2);

    const auto& entries = display.charmDisplays().Entries();
    ASSERT_EQ(entries.size(), 4u);
    std::vector<std::string> ids;
    std::vector<bool> chosen;
    for (const auto& entry : entries) {
        ids.push_back(entry->charmDataID());
        chosen.push_back(entry->_activeImage->IsActive());
        EXPECT_EQ(entry->entryType(), CharmEntryType::Selection);
    }
    EXPECT_THAT(ids, UnorderedElementsAre(spotwing, hummex, "", ""));
    // The order of the two owned charms is left open. The sum of the two bools is 0 only if
    // neither of the first two slots is empty.
    EXPECT_EQ(ids[0].empty() + ids[1].empty(), 0) << "the owned ones lead";
    EXPECT_EQ(chosen[0], ids[0] == hummex);
    EXPECT_EQ(chosen[1], ids[1] == hummex);

    // A tap on a chosen entry chooses it for the level and closes the selection.
    const auto& picked = Record<MessageID::SetBoonspark, std::string>();
    // Both recordings begin after the earlier SetBoonspark was delivered, so picked holds the
    // choice made by the tap alone.
    const auto& closed = Record<MessageID::DismissScreen>();
    entries[0]->Select();
    Step(2);
    EXPECT_THAT(picked, ElementsAre(ids[0]));
    EXPECT_THAT(closed, ElementsAre(PanelType::CharmSelection));
}

TEST_F(CharmLists, TheItemsListLeavesOutCharmsAndTheMacaronsThatEarnThem) {
    // The cache is waited for separately, as the fixture waits only for the two loaders.
    ASSERT_TRUE(StepUntil([&] {
        return RunLong().Services().Resolve<ItemCache>().GetItemData(Macaron("MalletMacaron")) != nullptr;
    }));
    Node& node = AddNode("Items");
    // The node stays off, since only GetEntryData is called and none of the panel's views are
    // wired.
    node.SetActive(false);
    auto& panel = node.Add<InventoryItemsPanel>(backpack, RunLong().Services().Resolve<ItemCache>());
    // Four entries go in and one comes out. The Spotwing macaron earns a charm, Hummex is a charm
    // itself and "unknown" matches no item, which leaves the mallet macaron with its count of 2.
    const auto rows = panel.GetEntryData({{Macaron("SpotwingMacaron"), 4},
                                          {Charm("Hummex")->ObjectID(), 1},
                                          {Macaron("MalletMacaron"), 2},
                                          {"unknown", 9}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].itemData->ObjectID(), Macaron("MalletMacaron"));
    EXPECT_EQ(rows[0].count, 2u);
    EXPECT_EQ(rows[0].typeName, "MacaronData");
}

} // namespace
} // namespace varelon
