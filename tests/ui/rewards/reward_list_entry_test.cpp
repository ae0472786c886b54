/*
 * Checks the reward widgets on real nodes in a test scene: the list entry, the item spotlight, the
 * skip panel and the macaron box. Each test builds a small node tree, wires the widget's public
 * handles by hand and steps the engine so that queued messages and animations take effect. What
 * the player would see is read from active flags, sprite names, texts and localization keys. What
 * the widgets tell the rest of the game is read from recorded messages.
 */
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/currency_data.h"
#include "content/items/macaron_data.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/rewards/login_streak_display.h"
#include "ui/rewards/macaron_box_panel.h"
#include "ui/rewards/no_reward_items.h"
#include "ui/rewards/reward_list_entry.h"
#include "ui/rewards/reward_spotlight.h"
#include "ui/rewards/skip_panel.h"
#include "ui/screens_test.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

// Shares one item of each kind between the tests. The gems get no name key, so their entry is
// expected to show an empty one, and the macaron's steps of 3, 6 and 10 decide the level and the
// bar texts.
struct RewardPieces : ScreensTest {
    RewardPieces() {
        gems->data._icon = SpriteRef("ui/icon/gem");
        hammer->data._icon = SpriteRef("ui/booster/mallet");
        hammer->data.locNameKey = "$Item_Mallet_Name";
        charm->BackgroundCollected = SpriteRef("ui/reward/charm-back");
        charm->IconCollected = SpriteRef("ui/reward/charm-corvel");
        charm->data.locNameKey = "$Item_Corvel_Name";
        macaron->MacaronImage = SpriteRef("ui/reward/macaron-corvel");
        macaron->data._icon = SpriteRef("ui/reward/charm-corvel");
        macaron->levels = {3, 6, 10};
    }

    /// An entry with its three pictures, name, bar and count.
    VictoryPanel_RewardList_Entry& MakeEntry() {
        // The entry belongs to its node, so the returned reference holds as long as that node
        // does.
        Node& node = AddNode("Entry");
        auto& entry = node.Add<VictoryPanel_RewardList_Entry>();
        entry.baseImage = node.AddChild("Base").Add<Image>();
        entry.charmImage = node.AddChild("Charm").Add<Image>();
        entry.craftedImage = node.AddChild("Crafted").Add<Image>();
        entry.fillPanel = node.AddChild("Fill");
        entry.infoText = node.AddChild("Name").Add<LocalizedString>("$Generic_Label_Reward");
        entry.quantityText = node.AddChild("Quantity").Add<Label>();
        // The handles are wired before this step, so the engine first runs the entry with its
        // parts in place.
        Step();
        return entry;
    }

    NoRewardItems items;
    std::shared_ptr<CurrencyData> gems = std::make_shared<CurrencyData>();
    std::shared_ptr<BonusItem> hammer = std::make_shared<BonusItem>();
    std::shared_ptr<CharmItem> charm = std::make_shared<CharmItem>();
    std::shared_ptr<MacaronData> macaron = std::make_shared<MacaronData>();
};

// A hidden image reads as "-", whatever sprite it still holds from an earlier record. The handle
// has to be set, since it is used without a check.
std::string Shown(const Handle<Image>& image) {
    return image->GetNode().IsActive() ? image->sprite.Name() : "-";
}

// For the charm level, StartValue 6 is the second of the steps 3, 6 and 10, so the key ends in 1,
// counting from 0. For the macaron, a start of 4 reads as 1 of the 3 between steps 3 and 6. The
// macaron gained isn't counted yet, as it has not landed.
TEST_F(RewardPieces, EachKindOfRewardShowsItsOwnPicturesNameAndCount) {
    const struct {
        const char* name;
        RewardListEntryData data;
        std::string base, charm, crafted, key, quantity;
        bool fill;
    } cases[] = {
        {"currency",
         {.Type = RewardType::CurrencyData, .CraftData = gems, .ModValue = 20},
         "ui/icon/gem",
         "-",
         "-",
         "",
         "x20",
         true},
        {"booster",
         {.Type = RewardType::BonusItem, .CraftData = hammer, .ModValue = 2},
         "ui/booster/mallet",
         "-",
         "-",
         "$Item_Mallet_Name",
         "x2",
         false},
        {"new charm",
         {.Type = RewardType::CharmItem, .CraftData = charm},
         "ui/reward/charm-back",
         "ui/reward/charm-corvel",
         "-",
         "$Charm_Level_Notify_0",
         "-",
         false},
        {"charm level from macarons",
         {.Type = RewardType::CharmItem, .MacaronData = macaron, .CraftData = charm, .StartValue = 6},
         "ui/reward/charm-back",
         "ui/reward/charm-corvel",
         "-",
         "$Charm_Level_Notify_1",
         "-",
         false},
        {"macaron",
         {.Type = RewardType::MacaronData,
          .MacaronData = macaron,
          .CraftData = charm,
          .StartValue = 4,
          .ModValue = 1},
         "ui/reward/macaron-corvel",
         "-",
         "ui/reward/charm-corvel",
         "$Item_Corvel_Name",
         "1 / 3",
         true},
    };
    // One entry takes the records in turn, so each record must also undo what the one before it
    // showed: the charm has to hide the booster's "x2", and the macaron has to hide the charm's
    // portrait.
    VictoryPanel_RewardList_Entry& entry = MakeEntry();
    for (const auto& c : cases) {
        entry.SetEntryData(c.data);
        EXPECT_EQ(Shown(entry.baseImage), c.base) << c.name;
        EXPECT_EQ(Shown(entry.charmImage), c.charm) << c.name;
        EXPECT_EQ(Shown(entry.craftedImage), c.crafted) << c.name;
        EXPECT_EQ(entry.infoText->LocKey(), c.key) << c.name;
        const bool counted = entry.quantityText->GetNode().IsActive();
        EXPECT_EQ(counted ? entry.quantityText->Text() : "-", c.quantity) << c.name;
        EXPECT_EQ(entry.fillPanel->IsActive(), c.fill) << c.name;
    }

    // A record of no known kind leaves the entry as it was.
    entry.SetEntryData({.Type = RewardType::Unknown, .CraftData = hammer, .ModValue = 9});
    // Comparing the whole list demands exactly one error, so the five known kinds before it must
    // have logged none.
    EXPECT_EQ(log.TakeErrors(),
              std::vector<std::string>{"SetEntryData: Unknown RewardType in RewardListEntryData"});
    // This is the text of the last known record, the macaron, so the order of the cases matters
    // here.
    EXPECT_EQ(entry.quantityText->Text(), "1 / 3");
}

TEST_F(RewardPieces, ATappedEntryDescribesWhatItGivesAndACurrencyDescribesNothing) {
    // Recording has to start before the taps. The list fills as messages are delivered, which is
    // why it is read after a step.
    const auto& asked = Record<MessageID::ShowRewardDescription>();
    VictoryPanel_RewardList_Entry& entry = MakeEntry();
    entry.SetEntryData({.Type = RewardType::BonusItem, .CraftData = hammer, .ModValue = 1});
    entry.OnRewardClicked();
    entry.SetEntryData({.Type = RewardType::CurrencyData, .CraftData = gems, .ModValue = 1});
    entry.OnRewardClicked();
    Step();
    // The currency tap still sends its message, with null as the item, so two are expected, not
    // one.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], hammer);
    EXPECT_EQ(asked[1], nullptr);
}

// The queue holds the same charm twice, at level 0 and at level 1. Level 0 is the new charm
// itself, and the level after it goes through the level-up panel first.
TEST_F(RewardPieces, ACharmsNewLevelShowsItsPortraitFirstAndOnePipPerLevel) {
    const auto& earned = Record<MessageID::CharmEarned>();
    Node& node = AddNode("Spotlight");
    auto& spotlight = node.Add<RewardSpotlight>();
    spotlight.ItemPanel = node.AddChild("Item");
    spotlight.LevelUpPanel = node.AddChild("LevelUp");
    spotlight.NextButton = node.AddChild("Next");
    spotlight.TitleText = node.AddChild("Title").Add<LocalizedString>("$Generic_Label_Reward");
    spotlight.levelPipsParent = node.AddChild("Pips");
    // Three pips are made although at most two are expected to show, so a spotlight that lit them
    // all would be caught.
    for (int pip = 0; pip < 3; ++pip)
        spotlight.levelPips.emplace_back(spotlight.levelPipsParent->AddChild("Pip").Add<Image>());
    Step();
    int handedBack = 0;
    // The callback counts how often the spotlight hands control back, which must happen once,
    // after the last item.
    spotlight.Setup({{charm, 0}, {charm, 1}}, {owner, [&] { ++handedBack; }});
    const auto pips = [&] {
        int shown = 0;
        for (const auto& pip : spotlight.levelPips)
            shown += pip->GetNode().IsActive() ? 1 : 0;
        return shown;
    };

    // Setup only fills the queue. This first call brings up its first item, and each later one
    // moves on by one.
    spotlight.AdvanceQueue();
    EXPECT_FALSE(spotlight.LevelUpPanel->IsActive()) << "a new charm has no level to show";
    // The Next button appearing marks the end of an item's animation, so the title and pips are
    // read after it.
    ASSERT_TRUE(StepUntil([&] { return spotlight.NextButton->IsActive(); }));
    EXPECT_EQ(spotlight.TitleText->LocKey(), RewardSpotlight::kLocNewCharm);
    EXPECT_EQ(pips(), 1);
    EXPECT_EQ(earned.size(), 1u);

    spotlight.AdvanceQueue();
    Step();
    // The level-up panel and the item panel take turns: the item stays hidden until the level-up
    // part is over.
    EXPECT_TRUE(spotlight.LevelUpPanel->IsActive());
    EXPECT_FALSE(spotlight.ItemPanel->IsActive());
    ASSERT_TRUE(StepUntil([&] { return spotlight.NextButton->IsActive(); }));
    EXPECT_FALSE(spotlight.LevelUpPanel->IsActive());
    EXPECT_EQ(spotlight.TitleText->LocKey(), RewardSpotlight::kLocCharmLvl2);
    EXPECT_EQ(pips(), 2);
    EXPECT_EQ(earned.size(), 1u) << "a level is no new charm";

    // The queue is empty now, so this call shows nothing more and runs the callback.
    spotlight.AdvanceQueue();
    EXPECT_EQ(handedBack, 1);
}

// The overlay shows as soon as its message is delivered, but the button follows later, so there is
// nothing to tap at first.
TEST_F(RewardPieces, TheSkipPanelComesWithTheBonusAndItsTapHurriesEverything) {
    const auto& skips = Record<MessageID::SkipAnimations>();
    Node& node = AddNode("Skip");
    auto& panel = node.Add<SkipPanel>();
    panel.SkipGameObject = node.AddChild("Overlay");
    panel.SkipButton = panel.SkipGameObject->AddChild("Button");
    Step();
    EXPECT_FALSE(panel.SkipGameObject->IsActive());

    MessageCenter::QueueMessage<MessageID::ShowSkipPanel>(false);
    Step();
    EXPECT_TRUE(panel.SkipGameObject->IsActive());
    EXPECT_FALSE(panel.SkipButton->IsActive());
    ASSERT_TRUE(StepUntil([&] { return panel.SkipButton->IsActive(); }));
    panel.Skip();
    Step();
    // The tap sends one SkipAnimations message that carries true.
    EXPECT_EQ(skips, std::vector<bool>{true});

    MessageCenter::QueueMessage<MessageID::HideSkipPanel>(false);
    Step();
    EXPECT_FALSE(panel.SkipGameObject->IsActive());
}

// The panel holds its rewards back while the login streak plays, and the FadeUI message marks the
// point where they may start.
TEST_F(RewardPieces, TheMacaronBoxShowsTheStreakBeforeItsRewards) {
    const auto& fades = Record<MessageID::FadeUI>();
    Node& node = AddNode("MacaronBox");
    auto& panel = node.Add<MacaronBoxPanel>(items, nullptr);
    Node& streak = node.AddChild("Streak");
    auto& days = streak.Add<LoginStreakDisplay>();
    // Four boxes for a streak of 2: the third should open during the animation, and the fourth
    // should stay shut, which shows that just one box opens.
    for (int day = 0; day < 4; ++day) {
        Node& box = streak.AddChild("Day");
        auto& made = box.Add<LoginStreakBox>();
        made.openState = box.AddChild("Open");
        days.boxes.emplace_back(made);
    }
    panel.loginStreakDisplay = days;
    Step();
    // Counts the open boxes afresh at each call, as the number changes while the streak plays.
    const auto opened = [&] {
        int open = 0;
        for (const auto& box : days.boxes)
            open += box->openState->IsActive() ? 1 : 0;
        return open;
    };

    // Must come before Present, so that the days already claimed are open when the streak appears.
    panel.SetLoginStreak(2);
    EXPECT_EQ(opened(), 2) << "the days already claimed";
    panel.Present();
    Step();
    EXPECT_TRUE(streak.IsActive());
    EXPECT_TRUE(fades.empty()) << "the rewards wait for the streak";
    // After 1.5 seconds today's box is open and the streak still has time to run. Two seconds
    // later it has hidden itself and the fade has gone out.
    StepSeconds(1.5);
    EXPECT_EQ(opened(), 3) << "today's box opens";
    StepSeconds(2);
    EXPECT_FALSE(streak.IsActive());
    EXPECT_EQ(fades, std::vector<bool>{true});
    // The streak is cleared to -1 once shown, so it can't be taken for a pending one.
    EXPECT_EQ(panel.LoginStreak(), -1);
}

} // namespace
} // namespace varelon
