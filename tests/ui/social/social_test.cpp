/*
 * Tests the daily gift, the friends panel and the mailbox against fake handlers that hold plain
 * records and note what they are asked to do. Each fixture builds its panel on an inactive node,
 * wires its fields, and leaves it to the test to fill the records and then activate the node.
 * After that, changes reach a panel through Change on the fake, or through a direct call of the
 * method a button would call. Row templates find the fakes through static pointers set by the
 * fixtures.
 */
#include "backend/api/api_handlers.h"
#include "backend/friends/friend_list.h"
#include "content/localization/components/localized_string.h"
#include "core/time/time_manager.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/engine/templates.h"
#include "platform/library/calendar.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/label.h"
#include "ui/friends/friend_texts.h"
#include "ui/friends/friends_panel.h"
#include "ui/gifts/gift_panel.h"
#include "ui/level_start/panel_fakes.h"
#include "ui/mailbox/mailbox_panel.h"
#include "ui/rewards/login_streak_display.h"
#include "ui/rewards/no_reward_items.h"
#include "ui/rewards/rewards_panel.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

#include <chrono>

namespace varelon {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// ---- Fakes

struct FakePlayer final : FakeRecords<IPlayerHandler, PlayerData> {
    bool IsLoggedIn() const override {
        return true;
    }
    void SetPlayerName(const std::string&) override {}
    void SetLanguagePreference(std::int32_t) override {}
    void UpdateLastPlayed() override {}
    void UpdateToken(const std::string&) override {}
};

/// Answers the daily login when the test says.
struct FakePlayerApi final : IPlayerAPIHandler {
    Task<Result<LoginResult>> DailyLogin() override {
        ++logins;
        // The task finishes only when the test sets a result on the source, so a test can look at
        // the panel while a claim is still under way. The login itself is counted at once.
        return login.GetTask();
    }
    Task<Result<InventoryUpgradeResult>> UpdatePlayerInventory() override {
        return {};
    }
    Task<Result<PlayerResult>> GetPlayerData(std::string) override {
        return {};
    }
    Task<Result<FriendCode>> GetPlayerFriendCode() override {
        return {};
    }
    Task<Result<TauntResult>> SendTauntToPlayer(std::string, std::string, std::int64_t) override {
        return {};
    }
    Task<Result<FriendData>> GetPublicProfile(std::string) override {
        return {};
    }

    TaskSource<Result<LoginResult>> login;
    int logins = 0;
};

struct FakeFriends final : FakeRecords<IFriendListHandler, FriendList> {
    std::vector<PlayerData> GetFriendList() const override {
        return friends;
    }
    std::optional<std::vector<PlayerData>> GetSuggestedFriends() const override {
        return suggested;
    }
    // Echoes the id as the name, so the name shown tells which id was looked up.
    PlayerData GetFriendData(const std::string& id) override {
        PlayerData data;
        data.displayName = id;
        return data;
    }
    int GetFriendCount() const override {
        return static_cast<int>(friends.size());
    }
    bool IsFriend(const std::string&) const override {
        return false;
    }
    Task<Result<FriendRequestResult>> AddFriendByCode(std::string code) override {
        codes.push_back(std::move(code));
        return {};
    }
    Task<Result<FriendRequestResult>> SendFriendRequestToPlayer(std::string) override {
        return {};
    }
    // Single and multiple acceptance add to the same list, so a test checks who was accepted and
    // not by which call.
    Task<Result<FriendRequestResult>> AcceptFriendRequestFromPlayer(std::string id) override {
        accepted.push_back(std::move(id));
        return {};
    }
    Task<std::vector<Result<FriendRequestResult>>>
    AcceptMultipleFriends(std::vector<std::string> ids) override {
        for (std::string& id : ids)
            accepted.push_back(std::move(id));
        return {};
    }

    std::vector<PlayerData> friends;
    std::optional<std::vector<PlayerData>> suggested;
    std::vector<std::string> codes;
    std::vector<std::string> accepted;
};

struct FakeMailbox final : FakeRecords<IMailboxHandler, Mailbox> {
    std::vector<Parcel> GetMailboxPackages() const override {
        // A record without parcels reads as an empty mailbox.
        return record.parcels.value_or(MailboxParcels());
    }
    std::vector<FriendRequest> GetFriendRequests() const override {
        return requests;
    }
    void DismissPackage(const Parcel&) override {}
    void DismissRequest(const FriendRequest&) override {}
    void AcceptRequest(const FriendRequest&) override {}
    void DismissMultiple(std::span<const std::string>) override {}
    void MarkAllMessagesSeen() override {
        ++markedSeen;
    }
    std::int32_t GetUnseenCount() const override {
        return unseen;
    }

    std::vector<FriendRequest> requests;
    std::int32_t unseen = 0;
    int markedSeen = 0;
};

/// Counts its presentations instead of playing them.
class ShownRewards final : public RewardsPanel {
public:
    using RewardsPanel::RewardsPanel;

    // The base is deliberately not called: a claim can then be checked by its count, without a
    // reward sequence running.
    void Present() override {
        ++presented;
    }

    int presented = 0;
};

// ---- The daily gift

struct GiftFakes {
    FakePlayer player;
    FakePlayerApi api;
    NoRewardItems items;
};

/// The fakes outlive the nodes that listen to them.
struct DailyGift : GiftFakes, ScreensTest {
    DailyGift() {
        // The timer is compared with real text such as "Ready!", so the texts have to be loaded
        // before the panel is built.
        WaitForTexts();
        time = &AddNode("Time").Add<TimeManager>(nullptr);
        rewards = &AddNode("Rewards").Add<ShownRewards>(items);
        rewards->loginStreakDisplay = AddNode("Streak").Add<LoginStreakDisplay>();
        Node& node = AddNode("Gift");
        // Inactive until Open, so the panel does not start working before its button, timer text
        // and rewards panel are set.
        node.SetActive(false);
        button = &node.Add<Button>();
        Node& label = node.AddChild("Timer");
        label.Add<Label>();
        panel = &node.Add<GiftPanel>(player, api, *time, nullptr);
        panel->_giftButton = *button;
        panel->_timerText = label.Add<LocalizedString>("$Main_Gift_Ready");
        panel->rewardsPanel = *rewards;
    }

    // The offset counts from the current clock, and a negative one makes a gift that is already
    // due. The record is written before activation, so the panel finds it when it wakes.
    void Open(Duration untilNextGift) {
        player.record.nextGiftAvailable = ToUnixMilliseconds(Clock::UtcNow() + untilNextGift);
        panel->GetNode().SetActive(true);
        Step(2);
    }

    std::string Timer() const {
        return panel->GetNode().Find("Timer")->Get<Label>()->Text();
    }

    static RewardResult Gems(std::uint64_t count) {
        RewardResult reward;
        reward.type = "CurrencyData";
        reward.id = "gems";
        reward.quantity = count;
        return reward;
    }

    TimeManager* time = nullptr;
    ShownRewards* rewards = nullptr;
    Button* button = nullptr;
    GiftPanel* panel = nullptr;
};

// 25 hours and 30 seconds is one day, one hour and a little more; the day is left out and "01:00"
// remains. The spare 30 seconds keep the steps in Open from bringing the time down to "00:59".
TEST_F(DailyGift, CountsDownHoursAndMinutesWithoutTheDaysAndTurnsReadyOnTime) {
    Open(25h + 30s);
    EXPECT_FALSE(panel->IsReady());
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(Timer(), "01:00");

    panel->OnDailyRewardsClicked();
    EXPECT_EQ(api.logins, 0) << "a tap before the gift is ready";

    // Copies the record, moves only the gift time and hands it over as a change, so the panel has
    // to adopt a new time while it is counting down.
    player.Change([&] {
        PlayerData now = player.record;
        now.nextGiftAvailable = ToUnixMilliseconds(Clock::UtcNow() + 2s);
        return now;
    }());
    // Runs past the 2 seconds with no further change of the record, so the panel must turn ready
    // by its own clock.
    StepSeconds(3.2);
    EXPECT_TRUE(panel->IsReady());
    EXPECT_EQ(Timer(), "Ready!");
}

TEST_F(DailyGift, AFailedClaimShowsNothingCountsNoStreakAndLeavesTheGiftReady) {
    const auto& received = Record<MessageID::DailyGiftReceived>();
    Open(-1min);
    ASSERT_TRUE(panel->IsReady());
    panel->OnDailyRewardsClicked();
    EXPECT_FALSE(panel->IsReady()) << "while the claim is under way";
    // The first claim has no result yet. This second tap must not start another login, so the
    // count stays at 1.
    panel->OnDailyRewardsClicked();
    EXPECT_EQ(api.logins, 1);

    // A result made from an exception stands for a failed call. The panel logs an error, and the
    // gift can be claimed again because its time still lies in the past.
    api.login.SetResult(Result<LoginResult>(std::make_exception_ptr(std::runtime_error("offline"))));
    Step(3);
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("loginResults is null")));
    EXPECT_THAT(received, IsEmpty());
    // The streak still reads -1, which no claim in these tests sets.
    EXPECT_EQ(rewards->LoginStreak(), -1);
    EXPECT_EQ(rewards->presented, 0);
    EXPECT_TRUE(panel->IsReady()) << "the next gift time has not moved";
}

// The streak of 3 goes two ways: as the payload of DailyGiftReceived and into the rewards panel,
// which is presented once.
TEST_F(DailyGift, AClaimShowsItsRewardsWithTheStreak) {
    const auto& received = Record<MessageID::DailyGiftReceived>();
    Open(-1min);
    panel->OnDailyRewardsClicked();
    api.login.SetResult(Result(LoginResult{.streak = 3, .rewards = {Gems(10), Gems(20), Gems(30)}}));
    Step(3);
    EXPECT_THAT(received, ElementsAre(3));
    EXPECT_EQ(rewards->LoginStreak(), 3);
    EXPECT_EQ(rewards->presented, 1);
}

// A streak of 2 changes nothing, 3 raises the third reward to tier 1, and 6 also raises the fourth
// to tier 2. The shorter lists check that a reward that is not there is skipped: with a streak of
// 6, two rewards stay at tier 0 and three get only the first raise.
TEST(GiftStreakTiers, LongerStreaksRaiseTheThirdAndFourthRewards) {
    const struct {
        int streak;
        std::size_t rewards;
        std::vector<int> tiers;
    } cases[] = {
        {2, 4, {0, 0, 0, 0}}, {3, 4, {0, 0, 1, 0}}, {6, 4, {0, 0, 1, 2}}, {6, 2, {0, 0}}, {6, 3, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<RewardData> rewards(c.rewards);
        GiftPanel::ApplyStreakTiers(rewards, c.streak);
        std::vector<int> tiers;
        for (const RewardData& reward : rewards)
            tiers.push_back(reward.RewardTier);
        EXPECT_EQ(tiers, c.tiers) << "streak " << c.streak << ", " << c.rewards << " rewards";
    }
}

// ---- Friends

struct FriendFakes {
    FakeFriends handler;
};

struct Friends : FriendFakes, ScreensTest {
    Friends() {
        // The template captures nothing and reads friendsOf only when a row is made. That is why
        // it can be registered before the pointer is set, but no row may be made earlier.
        Templates::Register("TestFriendRow", [](Node& node) {
            node.Add<LayoutElement>();
            node.Add<FriendsList_Entry>(static_cast<IFriendListHandler&>(*friendsOf), nullptr, nullptr);
        });
        Templates::Register("TestBoardRow", [](Node& node) {
            node.Add<LayoutElement>();
            node.Add<LeaderboardList_Entry>(nullptr, nullptr);
        });
        friendsOf = &handler;
        Node& node = AddNode("Friends");
        node.SetActive(false);
        panel = &node.Add<FriendsPanel>(handler);
        Node& tabs = node.AddChild("Tabs");
        // Both toggles share a group, so turning one on turns the other off, and the tests need to
        // set only the tab they want.
        auto& group = tabs.Add<ToggleGroup>();
        listTab = &tabs.AddChild("List").Add<Toggle>(true);
        addTab = &tabs.AddChild("Add").Add<Toggle>();
        listTab->SetGroup(&group);
        addTab->SetGroup(&group);
        listTab->changed.Add(*panel, &FriendsPanel::ToggleFriendList);
        addTab->changed.Add(*panel, &FriendsPanel::ToggleAddFriends);
        panel->friendListToggle = *listTab;
        panel->addFriendToggle = *addTab;
        panel->friendListPanel = node.AddChild("ListView");
        panel->addFriendPanel = node.AddChild("AddView");
        panel->friendsList = {node.AddChild("FriendRows"), TemplateRef("TestFriendRow")};
        panel->leaderboardList = {node.AddChild("BoardRows"), TemplateRef("TestBoardRow")};
    }

    static PlayerData Named(std::string name) {
        PlayerData player;
        player.displayName = std::move(name);
        return player;
    }

    // Checks both views, since a panel that showed the two at once would otherwise pass.
    bool ShowsList() const {
        return panel->friendListPanel->IsActive() && !panel->addFriendPanel->IsActive();
    }
    bool ShowsAdd() const {
        return !panel->friendListPanel->IsActive() && panel->addFriendPanel->IsActive();
    }

    static inline FakeFriends* friendsOf = nullptr;
    FriendsPanel* panel = nullptr;
    Toggle* listTab = nullptr;
    Toggle* addTab = nullptr;
};

TEST_F(Friends, EachTabShowsItsOwnView) {
    // Makes the optional list present but empty. The names that the panel asks for come from the
    // handler's own list on the next line.
    handler.record.friends.emplace();
    handler.friends = {Named("Ann")};
    panel->GetNode().SetActive(true);
    EXPECT_TRUE(ShowsList());

    addTab->SetOn(true);
    EXPECT_TRUE(ShowsAdd());
    listTab->SetOn(true);
    EXPECT_TRUE(ShowsList());
}

// Runs once with no friend list in the record and once with an empty one, and both must end on the
// add view.
TEST_F(Friends, APlayerWithoutFriendsStartsOnTheAddViewWithAnEmptyLeaderboard) {
    for (const bool hasList : {false, true}) {
        handler.record.friends.reset();
        if (hasList) handler.record.friends.emplace();
        panel->GetNode().SetActive(false);
        // The List tab is chosen while the panel is hidden, so it has to be the activation that
        // moves the player to the add view.
        listTab->SetOn(true);
        panel->GetNode().SetActive(true);
        EXPECT_TRUE(addTab->IsOn()) << hasList;
        EXPECT_TRUE(ShowsAdd()) << hasList;
        EXPECT_THAT(panel->leaderboardList.Entries(), IsEmpty());
    }
}

TEST_F(Friends, TheLeaderboardHasAMadeUpRowPerFriendWithFallingScores) {
    handler.record.friends.emplace();
    handler.friends = {Named("Ann"), Named("Bo"), Named("Cy")};
    panel->GetNode().SetActive(true);
    // A second build counts the rows that the first one made.
    panel->DataUpdated(handler.record);
    const auto& rows = panel->leaderboardList.Entries();
    ASSERT_EQ(rows.size(), 3u);
    // The first rank may fall anywhere from 6 to 15, so the other rows are checked against it and
    // not against fixed numbers.
    const std::uint32_t first = rows[0]->Data().PlayerRank;
    EXPECT_THAT(first, AllOf(Ge(6u), Le(15u)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LeaderboardData& row = rows[i]->Data();
        EXPECT_EQ(row.PlayerName, "MyFriend-" + std::to_string(i));
        EXPECT_EQ(row.PlayerRank, first + i);
        // Scores fall by 783 a row to 5869 in the last one: 7435, 6652, 5869. The size check above
        // keeps i at 2 or less, so the unsigned subtraction cannot wrap.
        EXPECT_EQ(row.PlayerScore, 5869 + static_cast<std::int64_t>(2 - i) * 783);
    }
}

// A space after the opening bracket stops the sprite from being read as a tag while the text stays
// legible. A bracket that opens no tag, as in "<3", and a placeholder such as "{0}" are left as
// they are.
TEST(PlayerTexts, AreShownAsWrittenWithoutSprites) {
    EXPECT_EQ(WithoutMarkup(R"(Ann<sprite="ui" name="gem">)"), R"(Ann< sprite="ui" name="gem">)");
    EXPECT_EQ(WithoutMarkup("{0} <3"), "{0} <3");
}

// ---- The mailbox

struct MailFakes {
    FakeMailbox mailbox;
    FakeFriends friends;
};

struct Mail : MailFakes, ScreensTest {
    Mail() {
        // Set before the template is used, since the row maker captures nothing and reaches both
        // fakes through this pointer.
        owners = this;
        Templates::Register("TestNoteRow", [](Node& node) {
            node.Add<LayoutElement>();
            node.Add<Mailbox_NotificationList_Entry>(nullptr, owners->friends, owners->mailbox, nullptr);
        });
        Node& node = AddNode("Mailbox");
        node.SetActive(false);
        panel = &node.Add<MailboxPanel>(mailbox, friends);
        panel->textList = {node.AddChild("Notes"), TemplateRef("TestNoteRow")};
    }

    static Parcel Note(std::string id, std::int32_t priority) {
        Parcel parcel;
        parcel.parcelID = std::move(id);
        parcel.priority = priority;
        return parcel;
    }

    /// The parcels in the order they are shown.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& child : panel->textList.contentRect->Children()) {
            if (child->IsActive())
                shown.push_back(child->Get<Mailbox_NotificationList_Entry>()->Data().parcelID);
        }
        return shown;
    }

    static inline Mail* owners = nullptr;
    MailboxPanel* panel = nullptr;
};

// Priorities 1, 5, 5 come out as 5, 5, 1. The two equal ones keep the order of the record, so the
// sort has to be stable.
TEST_F(Mail, MessagesShowTheHighestPriorityFirstInRecordOrder) {
    mailbox.record.parcels = MailboxParcels{Note("low", 1), Note("first five", 5), Note("second five", 5)};
    panel->GetNode().SetActive(true);
    EXPECT_THAT(Shown(), ElementsAre("first five", "second five", "low"));
}

// A second pick of the same player undoes the first, so ann, bo, ann leaves bo alone. Accepting
// sends what is left and then empties the selection, so a repeated press would not send it again.
TEST_F(Mail, PickingARequestTwiceTakesItBackAndClosingMarksEverythingSeen) {
    panel->GetNode().SetActive(true);
    panel->SelectPlayer("ann");
    panel->SelectPlayer("bo");
    panel->SelectPlayer("ann");
    EXPECT_THAT(panel->SelectedPlayers(), ElementsAre("bo"));
    panel->AcceptSelected();
    EXPECT_THAT(friends.accepted, ElementsAre("bo"));
    EXPECT_THAT(panel->SelectedPlayers(), IsEmpty());

    panel->Dismiss();
    EXPECT_EQ(mailbox.markedSeen, 1);
}

TEST_F(Mail, AChangeOfTheMailboxUnticksEveryRequestAndForgetsWhatWasPicked) {
    panel->GetNode().SetActive(true);
    panel->SelectPlayer("ann");
    // A parcel arrives; the rebuilt list shows ann's box unticked, so the buttons must not answer her.
    mailbox.record.parcels = MailboxParcels{Note("new", 1)};
    mailbox.Change(mailbox.record);
    // Without the reset, ann would be accepted here although her box looks unticked.
    panel->AcceptSelected();
    EXPECT_THAT(friends.accepted, IsEmpty());
}

TEST_F(Mail, TheBadgeShowsTheUnseenCountInThreeDigitsAndHidesAtNone) {
    Node& node = AddNode("Badge");
    // Kept inactive until the count node and its label are set, as the widget uses both once it is
    // running.
    node.SetActive(false);
    auto& badge = node.Add<MailNotificationWidget>(mailbox);
    badge.notificationCount = node.AddChild("Count");
    badge.notificationLabel = badge.notificationCount->Add<Label>();
    // Only the last three digits are kept, so 1000 reads "000" and 1234 reads "234". The order of
    // the rows matters: at 0 the badge is hidden but its label is not rewritten, and still holds
    // the "234" of the row before.
    const struct {
        std::int32_t unseen;
        bool shown;
        const char* text;
    } cases[] = {
        {3, true, "3"}, {42, true, "42"}, {1000, true, "000"}, {1234, true, "234"}, {0, false, "234"}};
    node.SetActive(true);
    for (const auto& c : cases) {
        mailbox.unseen = c.unseen;
        mailbox.Change(mailbox.record);
        EXPECT_EQ(badge.notificationCount->IsActive(), c.shown) << c.unseen;
        EXPECT_EQ(badge.notificationLabel->Text(), c.text) << c.unseen;
    }
}

} // namespace
} // namespace varelon
