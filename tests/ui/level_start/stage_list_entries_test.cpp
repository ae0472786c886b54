/*
 * Checks the entries of the charm list and the booster list, one widget at a time. An entry gets
 * its data through SetEntryData, then a tap or a switch is acted out by calling its handler
 * directly. A charm entry answers with messages, which need steps to arrive, while a booster entry
 * writes straight to the FakeSelections it was given and can be checked at once.
 */
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "support/engine_test.h"
#include "ui/level_start/panel_fakes.h"
#include "ui/level_start/stage_entries.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

struct StageLists : EngineTest {
    StageLists() {
        MessageCenter::Initialize();
        // The item's id and the charm's own id differ, so a test can tell which of the two an
        // entry hands out.
        charm->oid = "spotwing-item";
        charm->Charm = "spotwing";
        charm->data._icon = SpriteRef("charms/spotwing/icon");
    }

    StagePanel_CharmList_Entry& CharmEntry() {
        Node& node = AddNode("Charm");
        auto& entry = node.Add<StagePanel_CharmList_Entry>();
        entry._iconFrame = node.AddChild("Frame").Add<Image>();
        entry._iconImage = node.AddChild("Icon").Add<Image>();
        entry._imageParent = node.AddChild("Picture");
        // Found by the entry itself, as the first toggle below it.
        toggle = node.AddChild("Toggle").Add<Toggle>();
        return entry;
    }

    std::shared_ptr<CharmItem> charm = std::make_shared<CharmItem>();
    // Points at the toggle of the entry made last by CharmEntry().
    Handle<Toggle> toggle;
    FakeSelections selections;
};

TEST_F(StageLists, OnlyACollectedCharmCanBeSwitchedOnAndTheActiveOneIs) {
    // One entry serves all the rows, so a row also has to undo the one before: the upgrade row
    // must switch off what the two complete rows left choosable.
    StagePanel_CharmList_Entry& entry = CharmEntry();
    const struct {
        CharmProgressState state;
        bool active;
        bool choosable;
    } cases[] = {
        {CharmProgressState::Complete, true, true},
        {CharmProgressState::Complete, false, true},
        {CharmProgressState::UpgradeInProgress, false, false},
        {CharmProgressState::InProgress, false, false},
        {CharmProgressState::Hidden, false, false},
    };
    for (const auto& c : cases) {
        entry.SetEntryData({.charmItem = charm,
                            .frame = SpriteRef("ui/round/cream"),
                            .progressState = c.state,
                            .active = c.active});
        // The row's index, from its address in the array; this works because c is a reference and
        // not a copy.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(toggle->IsInteractable(), c.choosable) << row;
        EXPECT_EQ(toggle->IsOn(), c.active) << row;
        EXPECT_EQ(entry._imageParent->IsActive(), c.choosable) << row;
        // The icon is shown for a charm that can't be chosen too; it's the picture's parent that
        // is switched off.
        EXPECT_EQ(entry._iconImage->sprite, charm->Object()._icon) << row;
        EXPECT_EQ(entry._iconFrame->sprite, SpriteRef("ui/round/cream")) << row;
        EXPECT_EQ(entry.charmItemID(), "spotwing-item");
        EXPECT_EQ(entry.charmDataID(), "spotwing");
    }
}

TEST_F(StageLists, ATappedCharmIsChosenAndTheSelectionCloses) {
    StagePanel_CharmList_Entry& entry = CharmEntry();
    std::vector<std::string> chosen;
    std::vector<PanelType> dismissed;
    MessageCenter::AddListener<MessageID::SetBoonspark, std::string>(
        owner, [&](const std::string& id) { chosen.push_back(id); });
    MessageCenter::AddListener<MessageID::DismissScreen>(owner,
                                                         [&](PanelType type) { dismissed.push_back(type); });

    // Without a charm, a tap does nothing.
    entry.SetEntryData({});
    EXPECT_EQ(entry.charmDataID(), "");
    entry.OnClick(Pointer{});
    // Steps before expecting nothing, since a message sent by mistake would still be in the queue
    // right after the tap.
    Step(2);
    EXPECT_THAT(chosen, IsEmpty());

    entry.SetEntryData({.charmItem = charm, .progressState = CharmProgressState::Complete});
    entry.OnClick(Pointer{});
    Step(2);
    // The message carries the charm's own id, not the item's.
    EXPECT_THAT(chosen, ElementsAre("spotwing"));
    // The list was not cleared after the first tap, so a single entry also proves that the tap
    // without a charm closed nothing.
    EXPECT_THAT(dismissed, ElementsAre(PanelType::CharmSelection));
}

TEST_F(StageLists, ABoosterInAListShowsItsCountAndGoesIntoTheLevelWhenSwitchedOn) {
    Node& node = AddNode("Entry");
    auto& entry = node.Add<StagePanel_ItemList_Entry>(selections);
    entry._itemImage = node.AddChild("Icon").Add<Image>();
    entry._quantityText = node.AddChild("Count").Add<Label>();
    auto poof = std::make_shared<BonusItem>();
    poof->SetName("Poof");
    poof->oid = "poof";
    poof->data._icon = SpriteRef("ui/booster/poof");

    // The switch can report before the entry has its booster, and must then leave the selections
    // alone.
    entry.toggled(true);
    EXPECT_FALSE(selections.Selected("poof")) << "nothing to select before the booster is known";

    entry.SetEntryData(poof);
    entry.SetQuantity(12);
    // The entry's node takes the booster's name.
    EXPECT_EQ(node.Name(), "Poof");
    EXPECT_EQ(entry._itemImage->sprite, SpriteRef("ui/booster/poof"));
    EXPECT_EQ(entry._quantityText->Text(), "x 12");

    entry.toggled(true);
    EXPECT_TRUE(selections.Selected("poof"));
    // Switching off has to remove the booster again, so the selections follow the switch both
    // ways.
    entry.toggled(false);
    EXPECT_FALSE(selections.Selected("poof"));
}

} // namespace
} // namespace varelon
