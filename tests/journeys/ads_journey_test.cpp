/*
 * Plays the game from its screens down to its backend store and checks what watching, closing or
 * missing a video ad does to moves, hearts, rewards and the event journal. Each test waits for a
 * video to load, brings up the screen that offers it, taps the offer and lets WatchTheAd see the
 * card through. The outcome is then read from the game's own services and from the analytics lines
 * that Events picks out of the journal. The driver's waits run the game between the steps, so a
 * check made without one may come before the effect it looks for.
 */
#include "ads/ad_handler.h"
#include "backend/caches/record_handlers.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "core/messages/message_center.h"
#include "flow/loading/scene_loader.h"
#include "platform/ad_networks/event_journal.h"
#include "platform/ad_networks/house_ad_network.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/widgets/controls/button.h"
#include "server/functions/player_records.h"
#include "server/record_transaction.h"
#include "server/store.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/rewards_walk.h"
#include "ui/menu/main_menu.h"
#include "ui/rewards/macaron_box_panel.h"
#include "ui/rewards/rewards_panel.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;
using State = PuzzleGoalKeeper::PuzzleGoalState;

/// A level that no single move wins, so that its moves can run out.
constexpr const char* kLevel = "Orchard1";

// Asks for the active scene anew at each call, so it can serve as a wait condition while scenes
// change.
bool InScene(std::string_view scene) {
    return SceneManager::Current().Active().Name() == scene;
}

struct AdsJourney : Test {
    HouseAdNetwork& Network() {
        return game.Service<HouseAdNetwork>();
    }

    PuzzleGoalKeeper& Keeper() {
        return game.Service<PuzzleGoalKeeper>();
    }

    // Comes before the step that brings up an offer: with no video ready the offer's button cannot
    // be pressed, as the test without fill shows.
    void WaitForAVideo() {
        game.WaitFor("a video to load", [&] { return game.Service<IAdHandler>().AdReady(); }, 20);
    }

    /// The ad card is up: it runs its course, or the player closes it at once.
    void WatchTheAd(bool toTheEnd) {
        game.WaitFor("the ad", [&] { return game.IsShown("AdCard"); }, 10);
        EXPECT_TRUE(game.IsShown("AdCountdown"));
        if (toTheEnd) {
            // Half a second past the ad's length, so that the countdown runs out by itself and the
            // ad counts as complete.
            game.Wait(HouseAdNetwork::kAdSeconds + 0.5);
        } else {
            game.Tap("AdClose");
        }
        // Both endings meet here. The card must be gone, and the game gets one more second, before
        // the caller looks at what the video brought.
        game.WaitFor("the ad to go", [&] { return !game.IsShown("AdCard"); }, 10);
        game.Wait(1);
    }

    /// The analytics events named `name` in the journal, each as its parameters.
    std::vector<Json> Events(std::string_view name) {
        // The whole journal is read at each call, so the list holds earlier events of that name
        // too. Tests take front() or back() of it, or check its size, according to which one they
        // mean.
        std::vector<Json> found;
        for (const Json& line : game.Service<EventJournal>().ReadAll()) {
            if (line["to"] == Json("analytics") && line["name"] == Json(name))
                found.push_back(line["parameters"]);
        }
        return found;
    }

    // Declared before the player, which is built from it: members are initialised in the order of
    // their declaration and destroyed in reverse.
    GameDriver game;
    BoardPlayer player{game};
};

// One ending of an ad. The name becomes the suffix of the test's name, so it has to be unique
// within its suite and made of letters and digits.
struct OutOfMovesCase {
    const char* name;
    bool toTheEnd;
};

class OutOfMovesVideo : public AdsJourney, public WithParamInterface<OutOfMovesCase> {};

// The panel does not hold the moves back from a player whose video failed: any outcome but a busy network
// grants them, once.
TEST_P(OutOfMovesVideo, GrantsTheMovesOnceWhateverBecameOfTheVideo) {
    OpenLevel(game, kLevel);
    player.WaitForTheTurn();
    // The video is loaded before the last turn, so that one is ready when the moves run out and
    // the panel comes up.
    WaitForAVideo();
    player.PlayTheLastTurn();
    game.Wait(1);
    ASSERT_EQ(Keeper().LevelState(), State::OutOfMoves);

    game.Tap("WatchAd");
    WatchTheAd(GetParam().toTheEnd);
    // Time for a second grant to show itself: the count below must still be 5, where granting the
    // moves twice would leave more.
    game.Wait(2);
    EXPECT_EQ(Keeper().TurnsLeft(), 5u);
    EXPECT_EQ(Keeper().LevelState(), State::WaitingForMove);
    EXPECT_FALSE(game.IsShown("LoadingPanel/Overlay/Cover")) << "an overlay left up";
    EXPECT_FALSE(game.IsShown("WatchAd"));
    const auto engaged = Events("ad_engaged");
    // Fatal, because back() on an empty list is undefined. The last entry is the video just shown.
    ASSERT_FALSE(engaged.empty());
    EXPECT_EQ(engaged.back()["request_source"], Json("AlmostLossPanel"));
    // The result tells the two endings apart although both were given the same five moves.
    EXPECT_EQ(engaged.back()["result"], Json(GetParam().toTheEnd ? "Complete" : "Failed"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, OutOfMovesVideo,
                         Values(OutOfMovesCase{"Watched", true}, OutOfMovesCase{"ClosedEarly", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class HeartVideo : public AdsJourney, public WithParamInterface<OutOfMovesCase> {};

// A heart is given for trying; a video closed early also tells the player that it did not play out.
TEST_P(HeartVideo, TheHeartsPanelGivesOneHeartForAVideo) {
    OpenTheMap(game);
    auto& hearts = game.Service<IPlayerHeartHandler>();
    // Kept as a plain number, since both later checks compare against the count from before the
    // video.
    const std::int32_t before = hearts.GetData().hearts;
    ASSERT_LT(before, 5) << "the level's start took a heart";
    WaitForAVideo();
    game.Tap("HeartsButton");
    game.WaitFor("the hearts panel", [&] { return game.IsShown("WatchAd"); }, 10);
    game.Tap("WatchAd");
    WatchTheAd(GetParam().toTheEnd);
    game.WaitFor("the heart", [&] { return hearts.GetData().hearts == before + 1; }, 10);
    // The wait above ends as soon as the heart arrives; these two seconds would let a second one
    // show.
    game.Wait(2);
    EXPECT_EQ(hearts.GetData().hearts, before + 1) << "one heart for one video";
    // Shown exactly when the video was closed early: ClosedEarly has toTheEnd false, so the
    // notification must be up, and Watched must leave it down.
    EXPECT_EQ(game.IsShown("Notification/Option1"), !GetParam().toTheEnd);
    EXPECT_FALSE(game.IsShown("LoadingPanel/Overlay/Cover"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, HeartVideo,
                         Values(OutOfMovesCase{"Watched", true}, OutOfMovesCase{"ClosedEarly", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsJourney, APauseOfMoreThanFifteenMinutesEndsThePlaySession) {
    OpenTheMap(game);
    int newSessions = 0;
    Owner listener;
    MessageCenter::AddListener<MessageID::NewSessionStarted>(listener, [&] { ++newSessions; });

    // The pause lasts a frame longer than the clock is moved.
    game.StayAway(std::chrono::seconds(899));
    game.Wait(1);
    EXPECT_THAT(Events("session"), IsEmpty()) << "under fifteen minutes is the same session";
    EXPECT_EQ(newSessions, 0);

    // 900.1 seconds, just over the limit of 900, where the first pause of 899 stayed just under
    // it.
    game.StayAway(std::chrono::milliseconds(900'100));
    game.Wait(1);
    const auto sessions = Events("session");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions.front()["levels_played"], Json(1));
    // The pauses alone make 899 + 900.1 = 1799.1 seconds, and the second waited between them takes
    // the sum past 1800. A session that dropped the first pause would come to little more than
    // 900.
    EXPECT_GT(sessions.front()["play_time"].AsDouble(), 1800.0) << "the first pause stays in the session";
    EXPECT_FALSE(sessions.front()["user_id"].AsString().empty());
    EXPECT_EQ(newSessions, 1);
}

TEST_F(AdsJourney, WithNoAdToFillTheVideoIsNotOffered) {
    // Set before the level opens: the check on the first video load below holds only if no video
    // was loaded while there was still fill.
    Network().SetFill(AdFormat::Video, HouseAdFill::NoFill);
    OpenLevel(game, kLevel);
    player.WaitForTheTurn();
    game.Wait(3);
    EXPECT_FALSE(game.Service<IAdHandler>().AdReady());
    player.PlayTheLastTurn();
    game.Wait(1);
    // The button has to exist for Find and Require to reach it; it is there but cannot be pressed.
    EXPECT_FALSE(game.Find("WatchAd").Require<Button>().IsInteractable());
    std::vector<Json> videoLoads;
    // Loads of other ad types are logged under the same event name, so they are sifted out by
    // type.
    for (const Json& load : Events("ad_cached")) {
        if (load["ad_type"] == Json("video")) videoLoads.push_back(load);
    }
    ASSERT_FALSE(videoLoads.empty());
    // The success flag is logged as the text "False", while the error code is a number.
    EXPECT_EQ(videoLoads.front()["success"], Json("False"));
    EXPECT_EQ(videoLoads.front()["error_code"], Json(204));
}

/// A parcel that the backend sends the player while the game is away, such as a present from its makers:
/// written into the store between two launches.
void SendAParcelWhileAway(GameDriver& game, std::string_view item) {
    // Copied before Quit, as the services are not to be asked once the game has ended.
    const std::string playerId = game.Service<IPlayerHandler>().GetData().userID;
    const FolderSet folders = game.Quit();
    {
        // The store is opened only after the game has quit, and the enclosing block closes it and
        // the transaction before the relaunch opens the same data again.
        server::Store store(folders.data / "backend" / "backend.sqlite");
        server::RecordTransaction records(store);
        const Json parcel = Json::Object{
            {"parcelID", "present"},
            {"from", ""},
            {"seen", false},
            {"priority", 1},
            {"contents", Json::Array{Json::Object{{"id", ToHex(Md5(AsBytes(item)))}, {"count", 1}}}},
            {"message", Json::Array()},
            {"timeCreated", 0},
            {"expirationDate", 0}};
        // As the server sends one: its own copy of the contents, which the collection reads, and the
        // mailbox's entry.
        records.WriteState(
            server::RecordPath("parcels", playerId) + "/present",
            Json::Object{{"contents", parcel["contents"]}, {"from", ""}, {"expirationDate", 0}});
        // Works on the same transaction as the record above, so Save has to come before Commit for
        // the parcel and its mailbox entry to be stored together.
        server::PlayerRecords player(records, playerId);
        // Sets the list to this one parcel instead of adding to it, so the mailbox has a single
        // row to open.
        player.Change("mailbox").Set("parcels", Json::Array{parcel});
        player.Save();
        records.Commit();
    }
    game.Relaunch();
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    game.Tap("Returning/Play");
    // The first level was never won, so the game goes back into it; the player leaves it for the map.
    game.WaitFor("the first level", [] { return InScene(SceneLoader::kGridScene); }, 20);
    // The loading cover has to be gone before the next scene is asked for, so that one load is
    // over when the other starts.
    game.WaitFor("the board", [&] { return !game.IsShown("LoadingPanel/Overlay/Cover"); });
    game.Service<SceneLoader>().LoadMenuScene();
    game.WaitFor("the map", [] { return InScene(SceneLoader::kMenuScene); }, 20);
    game.WaitFor(
        "the map's buttons", [&] { return game.Find("Map").Require<MainMenu>().ButtonsEnabled(); }, 30);
}

// The daily gift, the mailbox's parcels and the macaron box share one rewards panel on the map: the bonus
// that a video brought to the gift belongs to the gift alone.
TEST_F(AdsJourney, ABonusVideoOfTheDailyGiftLeavesNoBonusOnTheParcelOpenedAfterIt) {
    OpenTheMap(game);
    SendAParcelWhileAway(game, "MacaronData/BombMacaron");
    WaitForAVideo();
    // Counts the closings of the box panel: 1 ends the walk through the gift, 2 the walk through
    // the parcel.
    int closed = 0;
    Owner listener;
    MessageCenter::AddListener<MessageID::ScreenDismissed>(
        listener, [&](PanelType type) { closed += type == PanelType::MacaronBox ? 1 : 0; });
    // The display may be inactive until there are rewards to show, so the search takes in inactive
    // nodes. The same object is watched for the gift and for the parcel, which is the point of the
    // test.
    auto* display = SceneManager::Current().Find<RewardsDisplay>(Search::IncludeInactive);
    ASSERT_TRUE(display);
    const auto bonusShown = [display] {
        return display->bonusEntry && display->bonusEntry->GetNode().IsActive();
    };

    game.WaitFor("the gift to be ready", [&] { return game.TextOf("GiftTimer") == "Ready!"; });
    game.Tap("Gift");
    // WatchBonusAd is among the buttons for the gift only; the later walk through the parcel names
    // no buttons of its own.
    constexpr std::array kWithTheVideo{"Collect", "NextReward", "SpotlightNext", "WatchBonusAd"};
    bool watched = false;
    TapThroughTheRewards(game, {.done = [&] { return closed == 1; },
                                .buttons = kWithTheVideo,
                                .patience = 40,
                                .afterTap =
                                    [&](std::string_view button) {
                                        // Runs after every tap, and only the bonus button opens an
                                        // ad. The ad and its bonus are waited for here, before the
                                        // walk taps anything further.
                                        if (button != "WatchBonusAd") return;
                                        watched = true;
                                        WatchTheAd(true);
                                        game.WaitFor("the bonus", bonusShown, 25);
                                    }});
    // A fatal assertion in a helper or callback returns from that function alone, so the test has
    // to stop itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(watched) << "no bonus offered after the gift";
    game.Wait(1);

    game.Tap("Mailbox");
    game.WaitFor("the parcel", [&] { return game.IsShown("MailboxPanel/GiftsRows/ListRow/Open"); });
    game.Wait(0.6);
    game.Tap("MailboxPanel/GiftsRows/ListRow/Open");
    game.WaitFor("the parcel's box", [&] { return game.IsShown("Collect"); }, 20);
    bool bonusOnTheParcel = false;
    const auto lookForTheBonus = [&](std::string_view) {
        // Once true it stays true. Looking before and after each tap catches a bonus that a later
        // tap would hide again.
        bonusOnTheParcel = bonusOnTheParcel || bonusShown() || display->bonusChoicePanel->IsActive();
    };
    TapThroughTheRewards(
        game,
        {.done = [&] { return closed == 2; }, .beforeTap = lookForTheBonus, .afterTap = lookForTheBonus});
    EXPECT_FALSE(bonusOnTheParcel) << "the gift's bonus came back on the parcel's box";
}

TEST_F(AdsJourney, AWonLevelLogsItsEventsAndABonusVideoPutsAMacaronInTheBackpack) {
    OpenTheFirstLevel(game);
    WaitForAVideo();
    player.PlayUntilWon();

    const auto begun = Events("puzzle_begin");
    ASSERT_EQ(begun.size(), 1u);
    // Taken from the begin event and compared with the end event, so the test need not know the
    // level's name.
    const Json level = begun.front()["level_name"];
    game.WaitFor("the victory panel", [&] { return game.IsShown("Next"); }, 30);
    const auto ended = Events("puzzle_end");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended.front()["level_name"], level);
    EXPECT_EQ(ended.front()["victory"], Json("true"));
    EXPECT_EQ(ended.front()["game_type"], Json("MoveCounter"));
    // The three counts must agree: with 20 moves in total and 6 left, for example, the win must
    // have taken 14.
    EXPECT_EQ(ended.front()["total_moves"].AsInt() - ended.front()["moves_left"].AsInt(),
              ended.front()["completion_moves"].AsInt());

    auto& backpack = game.Service<IBackpackHandler>();
    // The box's own rewards were granted with the win, so only the bonus adds to the backpack from here.
    const auto countMacarons = [&] {
        // Adds up the counts, not the entries: stacks of 2 and 3 make 5. A backpack without a list
        // of items counts as 0.
        std::uint64_t count = 0;
        for (const InventoryItem& item : backpack.GetData().items.value_or(std::vector<InventoryItem>{}))
            count += item.count;
        return count;
    };
    game.Tap("Next");
    constexpr std::array kOnTheWay{"Collect", "NextReward", "SpotlightNext", "WatchBonusAd"};
    bool watched = false;
    std::uint64_t before = 0;
    TapThroughTheRewards(
        game, {.done = [] { return InScene(SceneLoader::kMenuScene); },
               .buttons = kOnTheWay,
               .patience = 40,
               .beforeTap =
                   [&](std::string_view button) {
                       if (button != "WatchBonusAd") return;
                       ASSERT_FALSE(watched) << "the bonus is offered once";
                       watched = true;
                       // Counted just before the tap, so that the rise seen after the video can
                       // only come from what followed the tap.
                       before = countMacarons();
                   },
               .afterTap =
                   [&](std::string_view button) {
                       if (button != "WatchBonusAd") return;
                       WatchTheAd(true);
                       game.WaitFor("the bonus", [&] { return countMacarons() > before; }, 25);
                       // Looked up once the ad is over, when the bonus is expected on the display;
                       // here, too, it may still be inactive.
                       auto* display = SceneManager::Current().Find<RewardsDisplay>(Search::IncludeInactive);
                       ASSERT_TRUE(display);
                       game.WaitFor(
                           "the bonus entry",
                           [&] {
                               // An active entry is not enough, as it must also carry a reward.
                               // The null check has to come first.
                               return display->bonusEntry && display->bonusEntry->GetNode().IsActive() &&
                                      display->BonusReward().Quantity > 0;
                           },
                           10);
                   }});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(watched) << "no bonus offered after the last box";
    EXPECT_GT(countMacarons(), before);
    game.WaitFor(
        "the map's buttons", [&] { return game.Find("Map").Require<MainMenu>().ButtonsEnabled(); }, 30);
    game.Wait(1);
    EXPECT_FALSE(game.IsShown("LoadingPanel/Overlay/Cover"));

    std::vector<std::string> screens;
    for (const Json& view : Events("screen"))
        screens.push_back(view["screen_name"].AsString());
    // Asks only that these three names occur; other screens, repeats and the order do not matter.
    EXPECT_THAT(screens, IsSupersetOf({"Level", "Victory", "Map"}));
}

} // namespace
} // namespace varelon
