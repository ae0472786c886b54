/*
 * Plays whole reward boxes through the panel, its display, the spotlight, the summary and the
 * bonus video, in a running test engine. RewardsPlayback builds the widgets from small templates
 * and opens a box by making the calls in the order the panel needs. BonusOffer adds a second
 * display that has an ad handler and a backend whose answer the test controls. Tests then step
 * until the buttons or a panel appear, since timing belongs to the animations, and check counts,
 * texts and messages. A theme shared by many of them is that a box must reach its buttons, however
 * it is skipped or whatever fails.
 */
#include "ads/ad_fakes.h"
#include "backend/api/api_handlers.h"
#include "backend/caches/record_handlers.h"
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/currency_data.h"
#include "content/items/macaron_data.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"
#include "support/engine_test.h"
#include "ui/rewards/reward_spotlight.h"
#include "ui/rewards/rewards_panel.h"
#include "ui/rewards/rewards_summary_display.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

/// A booster "hammer", its macaron of 5, and a macaron of 0 that makes nothing.
struct Items final : IRewardItems {
    // Both macarons name the hammer as their reward and differ in their set size: 5 can be
    // completed, while 0 makes nothing.
    Items() {
        hammer->oid = "hammer";
        for (auto [id, required] : {std::pair{"hammer-macaron", 5}, std::pair{"empty-macaron", 0}}) {
            auto macaron = std::make_shared<MacaronData>();
            macaron->oid = id;
            macaron->data.flags = ItemFlags::IsItemMacaron;
            macaron->RewardItem = "hammer";
            macaron->requiredForReward = static_cast<std::uint64_t>(required);
            macarons[id] = macaron;
        }
    }
    std::shared_ptr<CharmItem> Charm(const std::string&) const override {
        return nullptr;
    }
    std::shared_ptr<BonusItem> Booster(const std::string& id) const override {
        return id == "hammer" ? hammer : nullptr;
    }
    std::shared_ptr<MacaronData> Macaron(const std::string& id) const override {
        const auto found = macarons.find(id);
        return found == macarons.end() ? nullptr : found->second;
    }
    std::shared_ptr<CurrencyData> Currency(const std::string&) const override {
        return nullptr;
    }

    std::shared_ptr<BonusItem> hammer = std::make_shared<BonusItem>();
    std::map<std::string, std::shared_ptr<MacaronData>> macarons;
};

// Keeps the seen ids in memory and ignores listeners and states. That is enough for the display,
// which needs to know whether a story was already shown.
struct Tutorials final : ITutorialDataHandler {
    Model::TutorialData GetData() const override {
        return {};
    }
    void RegisterListener(Handle<IDataListener<Model::TutorialData>>) override {}
    void UnregisterListener(Handle<IDataListener<Model::TutorialData>>) override {}
    void SetTutorialState(const std::string&, std::int32_t) override {}
    std::int32_t GetTutorialState(const std::string&) const override {
        return 0;
    }
    void SetTutorialSeen(const std::string& id) override {
        // Appends without looking for duplicates, so a test that finds an id once in the list also
        // knows that it was marked once.
        seen.push_back(id);
    }
    bool GetTutorialSeen(const std::string& id) const override {
        return std::ranges::find(seen, id) != seen.end();
    }
    std::vector<std::string> GetAllTutorialsSeen() const override {
        return seen;
    }

    std::vector<std::string> seen;
};

/// A rewards panel whose entries and macarons are made from small templates, with its buttons.
struct RewardsPlayback : EngineTest {
    RewardsPlayback() {
        // The message center is initialised as the relaunched engine builds its long-lived scene.
        // The relaunch and the step after it must come before the listener added at the end of
        // this constructor.
        Relaunch([](EngineOptions& options) {
            options.buildRunLong = [](Scene&) { MessageCenter::Initialize(); };
        });
        Step();
        Node& node = AddNode("Rewards");
        // Panel and display sit on the same node, and the panel reaches the display through the
        // handle set below.
        panel = node.Add<RewardsPanel>(items);
        display = node.Add<RewardsDisplay>(&tutorials, items);
        panel->rewardDisplay = display;
        // Entries and macarons are made from functions instead of assets: the display runs the
        // template on a new node each time it needs one.
        display->rewardAnchor = {node.AddChild("Entries"), TemplateRef("Entry", MakeEntry)};
        display->bulletPrefab = TemplateRef("Macaron", [](Node& bullet) { bullet.Add<MacaronBullet>(); });
        display->skipAllButton = node.AddChild("SkipAll");
        display->bulletAnchor = node.AddChild("Macarons");
        display->buttonRow = node.AddChild("Buttons");
        display->collectButton = node.AddChild("Collect");
        // Two layouts, indexed by the number of cards: one card in the centre, or two cards 200 to
        // either side.
        display->rewardStyles = {{{{0, 0, 0}}}, {{{-200, 0, 0}, {200, 0, 0}}}};
        MessageCenter::AddListener<MessageID::DismissScreen>(owner, [this] { ++dismissals; });
        Step();
    }

    // Sets nothing but the count label, as the playback tests read the entry's text and progress
    // and not its pictures.
    static void MakeEntry(Node& entry) {
        auto& made = entry.Add<VictoryPanel_RewardList_Entry>();
        made.quantityText = entry.AddChild("Quantity").Add<Label>();
    }

    // Takes a box from setup to playing. The inventory has to be given before the rewards, and the
    // collect button has to be shown before it is tapped. OnOpenReady comes last and is called by
    // hand, so a test doesn't depend on an opening animation.
    void Open(std::vector<RewardData> box, std::optional<Backpack> before) {
        panel->Initialize("$Victory_Label_Rewards", std::move(before), false);
        panel->SetRewards({std::move(box)}, true);
        panel->Present();
        display->ShowCollectButton();
        EXPECT_TRUE(display->collectButton->IsActive());
        display->OnCollectClicked();
        panel->OnOpenReady();
    }

    bool ButtonsShown() const {
        return display->buttonRow->IsActive();
    }

    const VictoryPanel_RewardList_Entry& Entry(std::size_t index) const {
        // at() throws for a missing entry, where operator[] would read past the end.
        return *display->Entries().at(index);
    }

    // The backpack lists hammer macarons alone, so the player owns no hammers and no empty
    // macarons.
    static Backpack Owning(std::uint64_t macarons) {
        return {.items = std::vector<InventoryItem>{{"hammer-macaron", macarons}}};
    }

    Items items;
    Tutorials tutorials;
    Handle<RewardsPanel> panel;
    Handle<RewardsDisplay> display;
    int dismissals = 0;
};

RewardData Macarons(std::string id, std::uint64_t quantity) {
    return {.Type = RewardType::MacaronData, .RewardID = std::move(id), .Quantity = quantity};
}

// The player owns 3 and gains 4, which would be 7, but the set is complete at 5.
TEST_F(RewardsPlayback, MacaronsFlyOneByOneAndTheBoxEndsWithNext) {
    Open(
        {Macarons("hammer-macaron", 4), {.Type = RewardType::BonusItem, .RewardID = "hammer", .Quantity = 2}},
        Owning(3));
    ASSERT_EQ(display->Entries().size(), 2u);
    // The macarons were passed first, so this also shows that the entries are sorted.
    EXPECT_EQ(Entry(0).quantityText->Text(), "x2") << "boosters come before macarons";
    EXPECT_EQ(Entry(1).quantityText->Text(), "3 / 5");

    std::size_t mostInFlight = 0;
    // The peak is taken during the wait, because by the time the buttons show the macarons have
    // landed and the count is back down.
    ASSERT_TRUE(StepUntil([&] {
        mostInFlight = std::max(mostInFlight, display->VisibleMacarons());
        return ButtonsShown();
    }));
    EXPECT_GE(mostInFlight, 1u);
    EXPECT_EQ(Entry(1).Progress().CurrentQuantity(), 5u) << "capped at the set";
    EXPECT_EQ(Entry(1).quantityText->Text(), "5 / 5");
    EXPECT_EQ(display->RewardsToSpotlight().size(), 2u) << "the booster and the completed set";

    // No spotlight panel is wired in this test, so Next goes straight to the dismissal, although
    // two items could be spotlighted.
    display->OnNextClicked();
    Step();
    EXPECT_EQ(dismissals, 1);
}

// The last column says when to skip: below 0 means while the last macaron is in the air, below 100
// is a delay in seconds, and 100 means no skip at all.
TEST_F(RewardsPlayback, EveryBoxEndsWithItsButtons) {
    const struct {
        const char* name;
        RewardData reward;
        std::uint64_t owned;
        double skipAfter;
    } cases[] = {
        {"skipped while the last macaron flies", Macarons("hammer-macaron", 2), 3, -1},
        {"skipped before the entries fly in", Macarons("hammer-macaron", 2), 0, 0.1},
        {"owning more than the set", Macarons("hammer-macaron", 2), 9, 100},
        {"a set of nothing", Macarons("empty-macaron", 3), 0, 100},
    };
    // The boxes run one after another on the same panel, so state left over from one box would
    // show up in the next.
    for (const auto& c : cases) {
        Open({c.reward}, Owning(c.owned));
        if (c.skipAfter < 0) {
            // With 3 owned and 2 gained, a count of 4 and a macaron still visible mean that the
            // second one is on its way.
            ASSERT_TRUE(StepUntil([&] {
                return display->VisibleMacarons() > 0 && Entry(0).Progress().CurrentQuantity() == c.owned + 1;
            })) << c.name;
            display->OnSkipClicked();
            // Checked without a step in between: the skip has to clear the macarons at once.
            EXPECT_EQ(display->VisibleMacarons(), 0u) << c.name;
        } else if (c.skipAfter < 100) {
            StepSeconds(c.skipAfter);
            display->OnSkipClicked();
        }
        EXPECT_TRUE(StepUntil([this] { return ButtonsShown(); }, 10)) << c.name;
        EXPECT_FALSE(Entry(0).IsPlayingFillAnimation()) << c.name;
        // Closes the box, so that the next case can open its own.
        display->OnNextClicked();
        Step();
    }
}

// The story is identified by one dialog id, which is also the id under which it is marked as seen.
TEST_F(RewardsPlayback, TheMacaronStoryPlaysAfterThePlayersFirstBoxOnly) {
    display->macaronTutorialDialog = "MacaronIntro";
    int dialogs = 0;
    MessageCenter::AddListener<MessageID::ShowDialog>(owner, [&](const std::string& id) {
        EXPECT_EQ(id, "MacaronIntro");
        ++dialogs;
    });

    Open({Macarons("hammer-macaron", 1)}, Owning(0));
    ASSERT_TRUE(StepUntil([&] { return dialogs == 1; }));
    // Gives the buttons time to appear by mistake. Without this wait the check below could pass
    // merely because it came too early.
    StepSeconds(1);
    EXPECT_FALSE(ButtonsShown()) << "the buttons wait for the story";
    // Stands for the player finishing the dialog. The id has to be the one that was shown, as the
    // display waits for that story.
    MessageCenter::QueueMessage<MessageID::DialogComplete>(std::string("MacaronIntro"));
    ASSERT_TRUE(StepUntil([this] { return ButtonsShown(); }));
    EXPECT_EQ(tutorials.seen, std::vector<std::string>{"MacaronIntro"});
    display->OnNextClicked();

    // The same box again: its id is now in the seen list, so the buttons come without another
    // dialog.
    Open({Macarons("hammer-macaron", 1)}, Owning(0));
    ASSERT_TRUE(StepUntil([this] { return ButtonsShown(); }));
    EXPECT_EQ(dialogs, 1);
}

// The box gives one hammer directly and five macarons that complete a set from 0, so two hammers
// are to be spotlighted.
TEST_F(RewardsPlayback, NextSpotlightsEachNewItemBeforeTheBoxEnds) {
    Node& stage = AddNode("Spotlight");
    auto& spotlight = stage.Add<RewardSpotlight>();
    spotlight.ItemPanel = stage.AddChild("Item");
    spotlight.NextButton = stage.AddChild("Next");
    display->spotlightPanel = spotlight;
    // The stage starts hidden, which is why the loop below asks whether the button is active in
    // the scene and not just whether its own flag is set.
    stage.SetActive(false);
    int earned = 0;
    MessageCenter::AddListener<MessageID::ItemEarned>(owner, [&] { ++earned; });

    Open(
        {{.Type = RewardType::BonusItem, .RewardID = "hammer", .Quantity = 1}, Macarons("hammer-macaron", 5)},
        Owning(0));
    ASSERT_TRUE(StepUntil([this] { return ButtonsShown(); }));
    display->OnNextClicked();
    for (int shown = 1; shown <= 2; ++shown) {
        ASSERT_TRUE(StepUntil([&] { return spotlight.NextButton->IsActiveInScene(); })) << shown;
        // Lets the queued ItemEarned message arrive before it is counted.
        Step();
        EXPECT_EQ(earned, shown);
        // Still 0 in both rounds: the box may not end while a spotlight is up.
        EXPECT_EQ(dismissals, 0);
        spotlight.AdvanceQueue();
    }
    Step();
    EXPECT_EQ(dismissals, 1) << "the box ends after its last spotlight";
}

// Three boxes are queued and the first one is opened. Skip All then has to show the macarons of
// the other two in flight before it sums up all three.
TEST_F(RewardsPlayback, SkipAllSummarisesEveryBoxAfterTheOnesNotYetShownFlyOut) {
    Node& stage = AddNode("Summary");
    auto& summary = stage.Add<RewardsSummaryDisplay>(items);
    summary.SummaryPanel = stage.AddChild("Panel");
    summary.allRewardsAnchor = {stage.AddChild("All"), TemplateRef("SummaryEntry", MakeEntry)};
    // The summary flies its own macarons, made from the same template as the display's.
    summary.bulletPrefab = display->bulletPrefab;
    display->summaryDisplay = summary;
    const RewardData hammer{.Type = RewardType::BonusItem, .RewardID = "hammer", .Quantity = 1};

    // Doesn't use Open, as that sets a single box and this test needs three.
    panel->Initialize({}, Owning(0), true);
    panel->SetRewards({{hammer}, {hammer, Macarons("hammer-macaron", 3)}, {Macarons("hammer-macaron", 4)}},
                      false);
    panel->Present();
    display->ShowCollectButton();
    display->OnCollectClicked();
    EXPECT_TRUE(display->skipAllButton->IsActive());
    panel->OnOpenReady();
    display->OnSkipAllClicked();
    // The button hides at once. The taps that follow, one on Skip and another on Skip All, must
    // not disturb the summary that is already on its way.
    EXPECT_FALSE(display->skipAllButton->IsActive());
    display->OnSkipClicked();
    display->OnSkipAllClicked();

    std::size_t mostInFlight = 0;
    ASSERT_TRUE(StepUntil([&] {
        // Counts the macarons of the summary, not those of the display, since the summary does the
        // flying here.
        mostInFlight = std::max(mostInFlight, summary.VisibleMacarons());
        return summary.SummaryPanel->IsActive();
    }));
    EXPECT_GE(mostInFlight, 1u) << "the second and third boxes fly out first";
    StepSeconds(1);
    const auto& lines = summary.allRewardsAnchor.Entries();
    ASSERT_GE(lines.size(), 2u);
    // The boxes give 1 + 1 hammers and 3 + 4 = 7 macarons. From a start of 0 these make one set of
    // 5, hence three hammers with 2 macarons left over.
    EXPECT_EQ(lines[0]->quantityText->Text(), "x3") << "both hammers, and the set that 7 macarons complete";
    EXPECT_EQ(lines[1]->quantityText->Text(), "2 / 5") << "the macarons left over";
    EXPECT_EQ(dismissals, 0);

    summary.Dismiss();
    // The dismissal is a message, so it needs steps to arrive before it can be counted.
    Step(2);
    EXPECT_FALSE(summary.IsShown);
    EXPECT_EQ(dismissals, 1) << "closing the summary ends the whole sequence";
}

/// The backend's answer to a bonus video, given when the test says.
struct BonusRewards final : IAdAPIHandler {
    // Notes the table asked for and returns a task that stays pending until the test sets a result
    // or a fault on the answer. The list of tables also shows how many calls were made.
    Task<Result<AdRewardResult>> GetAdRewards(std::string table, bool) override {
        tables.push_back(table);
        return answer.GetTask();
    }

    TaskSource<Result<AdRewardResult>> answer;
    std::vector<std::string> tables;
};

/// The rewards panel with a video and the backend's answer at hand.
struct BonusOffer : RewardsPlayback {
    // Ends with the display waiting for the player's choice about the video, so each test starts
    // from there.
    BonusOffer() {
        Node& node = AddNode("BonusRewards");
        bonus = node.Add<RewardsDisplay>(&ads, &backend, nullptr, &tutorials, items);
        bonus->rewardAnchor = {node.AddChild("Entries"), TemplateRef("Entry", MakeEntry)};
        bonus->bulletPrefab = TemplateRef("Macaron", [](Node& bullet) { bullet.Add<MacaronBullet>(); });
        bonus->bulletAnchor = node.AddChild("Macarons");
        bonus->buttonRow = node.AddChild("Buttons");
        // The button row and the choice panel start hidden, so seeing one active later means that
        // the sequence has got that far.
        bonus->buttonRow->SetActive(false);
        bonus->bonusChoicePanel = node.AddChild("BonusChoice");
        bonus->bonusChoicePanel->SetActive(false);
        // The bonus entry has a node of its own and isn't made from the entry template under the
        // anchor.
        Node& entry = node.AddChild("BonusEntry");
        MakeEntry(entry);
        bonus->bonusEntry = entry.Get<VictoryPanel_RewardList_Entry>();
        bonus->rewardStyles = {{{{0, 0, 0}}}};
        MessageCenter::AddListener<MessageID::PresentNotification>(owner, [this] { ++errors; });
        // Goes up when the loading overlay is shown and down when it is dismissed, so 0 means that
        // each one shown was taken away again.
        MessageCenter::AddListener<MessageID::PresentLoadingPanel>(owner, [this] { ++overlays; });
        MessageCenter::AddListener<MessageID::DismissLoadingPanel>(owner, [this] { --overlays; });
        Step();
        // One macaron with no known inventory keeps the box short, as these tests are about what
        // follows it.
        bonus->QueueRewardBox(RewardsDisplayData(std::vector{Macarons("hammer-macaron", 1)}, std::nullopt));
        // The bonus has to be allowed before the sequence starts, or there would be no choice to
        // wait for.
        bonus->AllowBonusMacaron();
        bonus->PlayRewardSequence();
        EXPECT_TRUE(StepUntil([this] { return bonus->WaitingForAdChoice(); }, 10));
    }

    bool BonusButtonsShown() const {
        return bonus->buttonRow->IsActive();
    }

    /// The player watches the video to its end, and the backend's loot is that many hammer macarons.
    void WatchAndWin(std::uint64_t macarons) {
        bonus->WatchAdForMacaron();
        // The video plays for a moment before it tells its end.
        Step(2);
        AdRewardResult loot;
        loot.rewards.push_back({.type = "MacaronData", .id = "hammer-macaron", .quantity = macarons});
        // The loot and the end of the video reach the display separately: the loot through the
        // backend's task, the end through a message that arrives on a later step.
        backend.answer.SetResult(Result<AdRewardResult>(loot));
        MessageCenter::QueueMessage<MessageID::AdEngaged>(
            AdVideoEngagement{AdSource::BonusMacaron, AdResult::Complete, "BonusMacaron"});
    }

    FakeAdHandler ads;
    BonusRewards backend;
    Handle<RewardsDisplay> bonus;
    int errors = 0;
    int overlays = 0;
};

TEST_F(BonusOffer, AWatchedVideoPutsTheFirstRewardOfTheLootOnTheBonusEntry) {
    bonus->WatchAdForMacaron();
    bonus->WatchAdForMacaron();
    // The second tap came before any answer, so the first request was still open. The list of one
    // table below shows that the backend was asked once too.
    EXPECT_EQ(ads.videos.size(), 1u) << "a second tap starts no second ad";
    EXPECT_EQ(backend.tables, std::vector<std::string>{"adbonus"});
    AdRewardResult loot;
    loot.rewards.push_back({.type = "MacaronData", .id = "hammer-macaron", .quantity = 2});
    backend.answer.SetResult(Result<AdRewardResult>(loot));
    MessageCenter::QueueMessage<MessageID::AdEngaged>(
        AdVideoEngagement{AdSource::BonusMacaron, AdResult::Complete, "BonusMacaron"});
    ASSERT_TRUE(StepUntil([this] { return BonusButtonsShown(); }, 10));
    Step(2);
    EXPECT_EQ(bonus->BonusReward().RewardID, "hammer-macaron");
    EXPECT_EQ(bonus->BonusReward().Quantity, 2u);
    EXPECT_EQ(errors, 0);
    // The overlay may outlast the buttons for a moment, so it gets a short time to go instead of
    // being checked at once.
    EXPECT_TRUE(StepUntil([this] { return overlays == 0; }, 1.5))
        << "the loading overlay goes with the reward";
}

TEST_F(BonusOffer, ASkipOfTheBoxLeavesTheBonusToFlyInAndFillWithItsMacarons) {
    // This skip comes while the video is still on offer, so it belongs to the box and must not
    // carry over to the bonus.
    bonus->OnSkipClicked();
    WatchAndWin(3);
    // The buttons are part of the condition so that a bonus without flying macarons ends the wait
    // early and fails on the next line, not on a timeout.
    ASSERT_TRUE(StepUntil([this] { return bonus->VisibleMacarons() > 0 || BonusButtonsShown(); }, 10));
    EXPECT_GT(bonus->VisibleMacarons(), 0u) << "the bonus's macarons fly, as the Skip came before it";
    ASSERT_TRUE(StepUntil([this] { return BonusButtonsShown(); }, 10));
    // Counts the loot of 3 and nothing from the box before it.
    EXPECT_EQ(bonus->bonusEntry->Progress().CurrentQuantity(), 3u);
}

TEST_F(BonusOffer, ATapWhileTheBonusMacaronsFlyHurriesThemAndTheBoxStillEnds) {
    WatchAndWin(3);
    // The last of the three in flight.
    ASSERT_TRUE(StepUntil(
        [this] {
            // A count of 2 with a macaron still visible means that two of the three have landed
            // and the third is in the air.
            return bonus->VisibleMacarons() > 0 && bonus->bonusEntry->Progress().CurrentQuantity() == 2;
        },
        10));
    bonus->OnSkipClicked();
    // The skip removes the macaron in flight, so its landing will not come. The box must end
    // without it, and the entry must still reach 3.
    EXPECT_EQ(bonus->VisibleMacarons(), 0u);
    ASSERT_TRUE(StepUntil([this] { return BonusButtonsShown(); }, 10)) << "the box waits for no macaron";
    EXPECT_EQ(bonus->bonusEntry->Progress().CurrentQuantity(), 3u);
}

// Both halves fail here: the backend's task throws when awaited, and the video reports a failure.
TEST_F(BonusOffer, AFailedVideoOrAFaultedCallShowsTheErrorOnceAndLeavesNoOverlay) {
    bonus->WatchAdForMacaron();
    // The exception is stored in the task and surfaces where the display awaits it, not on this
    // line.
    backend.answer.SetFault(std::make_exception_ptr(std::runtime_error("no connection")));
    MessageCenter::QueueMessage<MessageID::AdEngaged>(
        AdVideoEngagement{AdSource::BonusMacaron, AdResult::Failed, "BonusMacaron"});
    ASSERT_TRUE(StepUntil([this] { return BonusButtonsShown(); }, 5));
    Step(2);
    EXPECT_EQ(errors, 1) << "a failed video tells so at once";
    // The reward may still come from the backend, so the wait runs its twenty checks.
    EXPECT_TRUE(StepUntil([this] { return overlays == 0; }, 21));
    EXPECT_EQ(bonus->BonusReward().Quantity, 0u) << "the faulted call reads as no reward";
    // Checked again after the wait has run out, since a second error from the faulted call would
    // have come by then.
    EXPECT_EQ(errors, 1);
}

TEST_F(BonusOffer, WithNoVideoReadyTheErrorShowsOnceAndSkippingGoesOn) {
    // Has to be set before the tap, as it makes the ad handler say that it has no video to play.
    ads.videoReady = false;
    bonus->WatchAdForMacaron();
    bonus->WatchAdForMacaron();
    Step(2);
    // Two taps, but one notification: the second tap must not repeat the error.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(bonus->WaitingForAdChoice()) << "the player may still skip";
    // Declining the bonus is the way out here, and the sequence goes on to its buttons with no
    // video watched.
    bonus->OnSkipBonus();
    EXPECT_TRUE(StepUntil([this] { return BonusButtonsShown(); }, 5));
}

} // namespace
} // namespace varelon
