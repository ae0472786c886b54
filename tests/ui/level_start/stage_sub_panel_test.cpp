/*
 * Drives a StageSubPanel put together by hand from nodes, buttons and labels, over the packed game
 * content and fakes for hearts, backpack, team, map, selections and ads. A typical test fills the
 * fakes, calls Open, hands the panel a board through UpdateStageUI and reads the widgets back.
 * After that, state moves in two ways: Change on a fake takes effect at once, while a message
 * queued on MessageCenter needs a Step before its effect can be read. The fakes must outlive the
 * panel, which the fixture's destructor sees to.
 */
#include "board/level/puzzle_board.h"
#include "content/art/puzzle_art_theme.h"
#include "content/assets/asset_loader.h"
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/item_cache.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/level_start/panel_fakes.h"
#include "ui/level_start/stage_entries.h"
#include "ui/level_start/stage_sub_panel.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

// A level recommends a charm by its item id, and the charm asset is found by that same id. The
// roster and the selection use the charm's own id, the next constant, so the tests expect the
// panel to get from one to the other.
constexpr const char* kSpotwingItem = "4817134b9009b8a8595b120e2d84e651";
constexpr const char* kSpotwing = "c34cc293ef1245842bc67261cdf4669b";
constexpr const char* kPoof = "efa2cb2a2c68c009c8cb19619f8d9ea4";
constexpr const char* kBoonsurge = "9edbc36a696186b1e98a45e9623d1e88";
constexpr const char* kFirstLevel = "23c7dfd1a15fcdc3439fb8437ee8e63b";

/// The panel on the packed content, with the player's records and the ads in the test's hands.
struct LevelStart : ScreensTest {
    // Loading runs as a sequence over several frames, so the constructor steps until the one charm
    // that the tests look up is there. Three hearts let the tests that are not about hearts start
    // a level; those that are set their own number before Open.
    LevelStart() {
        Container& services = RunLong().Services();
        charms = &services.Resolve<AssetLoader<CharmItem>>();
        bonuses = &services.Resolve<AssetLoader<BonusItem>>();
        StartSequence(owner, charms->LoadAssets());
        EXPECT_TRUE(StepUntil([this] { return charms->IsLoaded(kSpotwingItem); }));
        hearts.record.hearts = 3;
    }

    // Records that the panel should find at its start must be in the fakes before this call. The
    // node stays inactive while the widget fields are filled and is switched on afterwards, so
    // neither activation nor the first frame meets an unset field.
    StageSubPanel& Open() {
        Container& services = RunLong().Services();
        Node& node = AddNode("StageSelect");
        node.SetActive(false);
        panel = node.Add<StageSubPanel>(backpack, team, hearts, selections, services.Resolve<ItemCache>(),
                                        *bonuses, *charms, services.Resolve<AssetLoader<PuzzleBoard>>(),
                                        services.Resolve<AssetLoader<PuzzleArtTheme>>(), nullptr, ads, map);
        panel->_playButton = node.AddChild("Play").Add<Button>();
        panel->_playWithAdButton = node.AddChild("PlayWithAd").Add<Button>();
        panel->_heartButton = node.AddChild("HeartForAd").Add<Button>();
        panel->_indexText = node.AddChild("Index").Add<Label>();
        panel->_star1 = node.AddChild("Star1");
        panel->_star2 = node.AddChild("Star2");
        panel->_star3 = node.AddChild("Star3");
        panel->_charmIcon = node.AddChild("Charm").Add<Image>();
        panel->_charmPipsParent = node.AddChild("Pips");
        for (int pip = 0; pip < 3; ++pip) {
            panel->_charmLevelPips.emplace_back(panel->_charmPipsParent->AddChild("Pip").Add<Image>());
        }
        panel->_boosterLockOverlay = node.AddChild("Lock");
        panel->_poofItem = Slot(node, kPoof);
        panel->_boonsurgeItem = Slot(node, kBoonsurge);
        // With a single candidate for the video's reward, the test of a finished video can expect
        // exactly this booster.
        panel->watchAdItems = {kPoof};
        node.SetActive(true);
        Step();
        return *panel;
    }

    // Builds one booster slot under the panel's node, sharing the fixture's selections with the
    // panel so that a toggle in the slot can be checked there.
    Handle<StagePanelItemEntry> Slot(Node& parent, const char* item) {
        Node& node = parent.AddChild(item);
        auto& entry = node.Add<StagePanelItemEntry>(selections);
        entry._itemID = item;
        entry._toggle = node.AddChild("Toggle").Add<Toggle>();
        entry._quantityText = node.AddChild("Count").Add<Label>();
        entry._quantityFrame = node.AddChild("Frame");
        // The slot's handler is connected by hand here; without it SetOn would change the toggle
        // but leave the selections untouched.
        entry._toggle->changed.Add(entry, &StagePanelItemEntry::toggled);
        return entry;
    }

    // The id matches the level that the star test marks in the fake map, and the index 7 is the
    // number its label must show. An empty recommendation stands for a level that names no charm.
    static std::shared_ptr<PuzzleBoard> Level(bool allowBoosters, std::string recommended = {}) {
        auto board = std::make_shared<PuzzleBoard>();
        board->oid = kFirstLevel;
        board->levelIndex = 7;
        board->AllowBoosters = allowBoosters;
        board->recommendedCharmItem = std::move(recommended);
        return board;
    }

    // Plays the part of the ad engine: the result arrives as a message, not as a direct call on
    // the panel. The two steps deliver it and let what it sets off reach the widgets, so callers
    // can check straight away.
    void Answer(AdSource source, AdResult result) {
        MessageCenter::QueueMessage<MessageID::AdEngaged>(AdVideoEngagement{source, result, {}});
        Step(2);
    }

    // The panels are gone before the records they listen to.
    ~LevelStart() override {
        // A derived object's members are destroyed before its base. Without this reset the fakes
        // below would go first, and the inherited engine, with the panels in it, only afterwards.
        engine.reset();
    }

    FakeAdHandler ads;
    FakeHearts hearts;
    FakeBackpack backpack;
    FakeTeam team;
    FakeMap map;
    FakeSelections selections;
    // Both loaders are borrowed from the service container and set in the constructor.
    AssetLoader<CharmItem>* charms = nullptr;
    AssetLoader<BonusItem>* bonuses = nullptr;
    // Replaced by each Open, so it refers to the latest panel when a test opens several.
    Handle<StageSubPanel> panel;
};

TEST_F(LevelStart, TheLevelsStarsNumberAndBoostersAreShown) {
    // The stars count only for the level they are recorded under, so this has to be the id that
    // Level gives its board.
    map.starredLevel = kFirstLevel;
    map.stars = 2;
    backpack.record.items = std::vector<InventoryItem>{{kPoof, 12}};
    StageSubPanel& stage = Open();
    stage.UpdateStageUI(Level(true), nullptr);

    EXPECT_EQ(stage._indexText->Text(), "7");
    EXPECT_TRUE(stage._star1->IsActive());
    EXPECT_TRUE(stage._star2->IsActive());
    EXPECT_FALSE(stage._star3->IsActive());
    EXPECT_EQ(stage._poofItem->_quantityText->Text(), "12");
    EXPECT_TRUE(stage._poofItem->_toggle->IsInteractable());
    // A booster that the backpack lacks has a blank count and no frame, not a 0.
    EXPECT_EQ(stage._boonsurgeItem->_quantityText->Text(), "");
    EXPECT_FALSE(stage._boonsurgeItem->_quantityFrame->IsActive());
    EXPECT_FALSE(stage._boosterLockOverlay->IsActive());

    // No Step follows the change: the panel has to update its counts while Change runs. Boonsurge
    // goes from blank to 4 here, so an item that is new to the backpack is covered as well as a
    // changed count.
    backpack.Change({std::vector<InventoryItem>{{kPoof, 1}, {kBoonsurge, 4}}});
    EXPECT_EQ(stage._poofItem->_quantityText->Text(), "1");
    EXPECT_EQ(stage._boonsurgeItem->_quantityText->Text(), "4");
}

TEST_F(LevelStart, ALevelWithoutBoostersLocksThemAndOffersNoVideo) {
    // The player owns 12, so the blank count, the hidden frame and the dead toggle below can only
    // come from the level's ban and not from an empty backpack.
    backpack.record.items = std::vector<InventoryItem>{{kPoof, 12}};
    StageSubPanel& stage = Open();
    stage.UpdateStageUI(Level(false), nullptr);
    stage.Present();
    // Long enough to outlast the charm reveal, which also keeps the video button hidden. The
    // button checked below is therefore off because of the level and not because of the reveal.
    StepSeconds(2);

    EXPECT_EQ(stage._poofItem->_quantityText->Text(), "");
    EXPECT_FALSE(stage._poofItem->_quantityFrame->IsActive());
    EXPECT_FALSE(stage._poofItem->_toggle->IsInteractable());
    EXPECT_FALSE(stage._poofItem->_toggle->IsOn());
    EXPECT_TRUE(stage._boosterLockOverlay->IsActive());
    EXPECT_FALSE(stage.AllowPlayWithAd());
    EXPECT_FALSE(stage._playWithAdButton->GetNode().IsActive());

    MessageCenter::QueueMessage<MessageID::AdAvailabilityChanged>(true);
    Step(2);
    EXPECT_FALSE(stage._playWithAdButton->GetNode().IsActive())
        << "a video coming ready does not offer one here";
    // The flag in the selections does not follow the button: it is set although the button is
    // hidden in both checks above.
    EXPECT_TRUE(selections.hadVideoOption);
}

TEST_F(LevelStart, TheRecommendedCharmIsChosenWhenOwnedElseTheFirstOwned) {
    struct Case {
        const char* name;
        std::vector<Roster> roster;
        std::string recommended;
        std::string chosen;
    };
    // The first case goes from the recommended item to the charm in the roster. The second has no
    // recommendation and falls back to the first charm owned, the same one. The third recommends a
    // charm but the roster is empty, so the choice is an empty string.
    for (const Case& row : {Case{"owned", {{kSpotwing, 1, true}}, kSpotwingItem, kSpotwing},
                            Case{"not recommended", {{kSpotwing, 1, true}}, "", kSpotwing},
                            Case{"none owned", {}, kSpotwingItem, ""}}) {
        SCOPED_TRACE(row.name);
        // The roster is in place before Open, so the panel starts with it and needs no change
        // notice.
        team.record.playerTeam = row.roster;
        StageSubPanel& stage = Open();
        // Recording starts after Open, so the messages looked at are those that follow from
        // UpdateStageUI.
        const auto& boonsparks = Record<MessageID::SetBoonspark, std::string>();
        stage.UpdateStageUI(Level(true, row.recommended), nullptr);
        Step(2);
        EXPECT_EQ(selections.charm, row.chosen);
        EXPECT_EQ(stage.CharmToSelect(), row.chosen);
        // An empty choice is announced too: with nothing owned, the list must contain an empty
        // string, so listeners do not keep an earlier charm.
        EXPECT_THAT(boonsparks, Contains(row.chosen));
        EXPECT_TRUE(stage.canPlay()) << "a player without a charm can still play";
        // The panel is destroyed and a frame is run before the next case, since two live panels
        // would both write to the shared selections.
        stage.GetNode().Destroy();
        Step();
    }
}

TEST_F(LevelStart, TheCharmRevealHoldsThePlayButtonsBackThenShowsTheCharm) {
    team.record.playerTeam = std::vector<Roster>{{kSpotwing, 1, true}};
    StageSubPanel& stage = Open();
    stage.UpdateStageUI(Level(true, kSpotwingItem), nullptr);
    // The reveal belongs to Present. While it runs, the play button stays in place but cannot be
    // pressed, whereas the video button and the charm icon are hidden altogether.
    stage.Present();
    Step(2);
    EXPECT_TRUE(stage.IsRevealingCharm());
    EXPECT_FALSE(stage._playButton->IsInteractable());
    EXPECT_FALSE(stage._playWithAdButton->GetNode().IsActive());
    EXPECT_FALSE(stage._charmIcon->GetNode().IsActive());

    StepSeconds(1.2);
    EXPECT_FALSE(stage.IsRevealingCharm());
    EXPECT_TRUE(stage._playButton->IsInteractable());
    EXPECT_TRUE(stage._playWithAdButton->GetNode().IsActive());
    EXPECT_TRUE(stage._charmIcon->GetNode().IsActive());

    // The charm's own picture, and a pip for each of its levels so far: level B shows two.
    const auto item = charms->FindById(kSpotwingItem);
    // An assertion and not an expectation, because the item is dereferenced below and the test
    // cannot go on without it.
    ASSERT_TRUE(item);
    EXPECT_EQ(stage._charmIcon->sprite, item->Object()._icon);
    // Two missing sprites could compare equal, so the pip picture has to exist before the
    // comparison in the loop means anything.
    ASSERT_TRUE(item->PipSprite.Exists());
    // The roster entry above has level 1, counted from 0. That lights pips 0 and 1 and leaves pip
    // 2 off; the picture is compared only on the lit ones.
    for (int pip = 0; pip < 3; ++pip) {
        const Image& image = *stage._charmLevelPips[static_cast<std::size_t>(pip)];
        EXPECT_EQ(image.GetNode().IsActive(), pip < 2) << "pip " << pip;
        if (pip < 2) EXPECT_EQ(image.sprite, item->PipSprite) << "pip " << pip;
    }
}

TEST_F(LevelStart, PlayWithoutHeartsOpensTheOutOfHeartsPanel) {
    // Recording starts before Open and the list is matched exactly, so a screen presented by
    // merely opening the panel would fail the test too.
    const auto& presented = Record<MessageID::PresentScreen>();
    hearts.record.hearts = 0;
    StageSubPanel& stage = Open();
    stage.UpdateStageUI(Level(true), nullptr);
    // Both ways into the level have to check the hearts first. Each presents the panel once, which
    // makes two entries, and the empty list of videos shows that no ad is asked for before the
    // check.
    stage.StartLevel();
    stage.WatchAdForBoosters();
    Step(2);
    EXPECT_THAT(presented, ElementsAre(PanelType::OutOfHearts, PanelType::OutOfHearts));
    EXPECT_THAT(ads.videos, IsEmpty());
}

TEST_F(LevelStart, TheBoosterVideoRaisesTheOverlayOnceAndAlwaysLowersIt) {
    StageSubPanel& stage = Open();
    stage.UpdateStageUI(Level(true), nullptr);
    // Lets whatever opening the panel set off finish before recording starts, because the counts
    // below are exact.
    StepSeconds(1);
    // These lists keep growing through the test, so the sizes are running totals: one raise and
    // one dismissal after the first video, two of each after the second.
    const auto& raised = Record<MessageID::PresentLoadingPanel>();
    const auto& lowered = Record<MessageID::DismissLoadingPanel>();
    const auto& dialogs = Record<MessageID::PresentNotification>();

    stage.WatchAdForBoosters();
    EXPECT_THAT(raised, SizeIs(1)) << "up before the video starts";
    EXPECT_THAT(ads.videos, ElementsAre(AdSource::SubPanelBooster));
    Answer(AdSource::SubPanelBooster, AdResult::Busy);
    EXPECT_THAT(lowered, SizeIs(1));
    EXPECT_THAT(dialogs, IsEmpty()) << "a refused second request is otherwise ignored";

    stage.WatchAdForBoosters();
    // Switched off after the request but before the answer. The request still goes out, and when
    // the failure arrives there is no further video, so the button has to disappear.
    ads.videoReady = false;
    Answer(AdSource::SubPanelBooster, AdResult::Failed);
    EXPECT_THAT(lowered, SizeIs(2));
    ASSERT_THAT(dialogs, SizeIs(1));
    EXPECT_EQ(dialogs[0].messageContents, "$Generic_Label_WatchAdError");
    EXPECT_FALSE(stage._playWithAdButton->GetNode().IsActive()) << "no video is left to offer";
    EXPECT_THAT(selections.free, IsEmpty());

    // No video ready: nothing is asked for and the overlay stays down.
    stage.WatchAdForBoosters();
    Step(2);
    EXPECT_THAT(raised, SizeIs(2));
    EXPECT_THAT(lowered, SizeIs(2));
}

TEST_F(LevelStart, AFinishedBoosterVideoGivesOneFreeBoosterInPlaceOfASelectedOne) {
    backpack.record.items = std::vector<InventoryItem>{{kPoof, 2}};
    StageSubPanel& stage = Open();
    stage.UpdateStageUI(Level(true), nullptr);
    auto poof = std::make_shared<ItemData>();
    poof->oid = kPoof;
    stage._poofItem->SetData(poof, 2);
    stage._poofItem->_toggle->SetOn(true);
    // The toggle is checked in both directions before the video. The last SetOn leaves the booster
    // selected, which the final expectation needs, since it shows the video taking that selection
    // away.
    EXPECT_TRUE(selections.Selected(kPoof));
    stage._poofItem->_toggle->SetOn(false);
    EXPECT_FALSE(selections.Selected(kPoof));
    stage._poofItem->_toggle->SetOn(true);

    stage.WatchAdForBoosters();
    Answer(AdSource::SubPanelBooster, AdResult::Complete);
    // The free booster may arrive later than the two frames that Answer steps, so the test waits
    // for it.
    EXPECT_TRUE(StepUntil([this] { return !selections.free.empty(); }));
    EXPECT_THAT(selections.free, ElementsAre(kPoof));
    EXPECT_FALSE(selections.Selected(kPoof)) << "a free booster is not spent as well";
}

TEST_F(LevelStart, TheHeartVideoGivesAHeartOnlyWhenFinished) {
    // One short of the full 5, so at the start a heart is missing and only the lack of a video can
    // hide the button.
    hearts.record.hearts = 4;
    ads.videoReady = false;
    StageSubPanel& stage = Open();
    EXPECT_FALSE(stage._heartButton->GetNode().IsActive()) << "no video to offer";
    ads.videoReady = true;
    MessageCenter::QueueMessage<MessageID::AdAvailabilityChanged>(true);
    Step(2);
    EXPECT_TRUE(stage._heartButton->GetNode().IsActive());
    // Five is the full number, which hides the button although a video is ready. Like the
    // backpack, the hearts are followed without a Step.
    hearts.Change({5, hearts.record.heartsUsedAt});
    EXPECT_FALSE(stage._heartButton->GetNode().IsActive()) << "no heart is missing";

    hearts.Change({0, hearts.record.heartsUsedAt});
    EXPECT_TRUE(stage._heartButton->GetNode().IsActive());
    stage.WatchAdForHeart();
    EXPECT_THAT(ads.videos, ElementsAre(AdSource::SubPanelHearts));
    // The three answers all follow a single request. Neither Failed nor Busy restores a heart or
    // spoils the request, so Complete still gives one, taking the hearts from 0 to 1.
    Answer(AdSource::SubPanelHearts, AdResult::Failed);
    Answer(AdSource::SubPanelHearts, AdResult::Busy);
    EXPECT_EQ(hearts.restored, 0);
    Answer(AdSource::SubPanelHearts, AdResult::Complete);
    EXPECT_EQ(hearts.restored, 1);
    EXPECT_EQ(stage.Hearts(), 1);
}

TEST_F(LevelStart, ACharmButtonTakesTheOwnedCharmOfItsColourAndChoosesItWhenRecommended) {
    StageSubPanel& stage = Open();
    Node& node = AddNode("CharmButton");
    auto& entry = node.Add<StagePanelCharmEntry>(selections);
    entry._toggle = node.AddChild("Toggle").Add<Toggle>();
    entry._recommendedLabel = node.AddChild("Recommended");
    // Connected by hand as in Slot, so that switching the toggle on reaches the selections.
    entry._toggle->changed.Add(entry, &StagePanelCharmEntry::toggled);
    const auto& boonsparks = Record<MessageID::SetBoonspark, std::string>();

    // Spotwing is the red charm here. In the first case it stands second in the roster and is
    // marked inactive, and is still found: owning it is enough. The second has no Spotwing, and
    // the third owns it but asks for green, so both leave the button without a charm.
    const struct {
        const char* why;
        TileColor colour;
        std::vector<Roster> roster;
        std::string charm;
    } cases[] = {
        {"owned, though not active",
         TileColor::Red,
         {{"another", 0, true}, {kSpotwing, 0, false}},
         kSpotwing},
        {"not owned", TileColor::Red, {{"another", 0, true}}, ""},
        {"no charm of that colour", TileColor::Green, {{kSpotwing, 0, true}}, ""},
    };
    for (const auto& c : cases) {
        // The button and the selections are shared by the cases, and the first leaves the toggle
        // on and a charm chosen. The toggle is reset silently so that the reset does not itself
        // run the handler.
        entry._toggle->SetOnSilently(false);
        selections.charm.clear();
        entry._affinityColor = c.colour;
        stage.SetCharmFromColour(&entry, c.roster);
        EXPECT_EQ(entry.charmID(), c.charm) << c.why;
        EXPECT_EQ(entry._toggle->IsInteractable(), !c.charm.empty()) << c.why;
        // Recommended, a button with a charm shows it so and chooses it; one without stays as it is.
        entry.SetRecommended(true);
        EXPECT_EQ(entry._recommendedLabel->IsActive(), !c.charm.empty()) << c.why;
        EXPECT_EQ(entry._toggle->IsOn(), !c.charm.empty()) << c.why;
        EXPECT_EQ(selections.charm, c.charm) << c.why;
    }
    // The messages are read only after the loop, once two frames have delivered them. Only the
    // first case chooses a charm.
    Step(2);
    EXPECT_THAT(boonsparks, Contains(std::string(kSpotwing)));
}

} // namespace
} // namespace varelon
