/*
 * Drives the friend list and the mailbox over a real message bus, with a fake database and a fake
 * function caller in place of the server. A test queues a record as if it had arrived, steps the
 * bus, and then looks at the handlers, the calls made, the records written and the messages
 * posted. The mailbox takes its senders' names from the friend list and the previous inventory
 * from the backpack, so the fixture wires all three together. Replies can be held back or made to
 * fail, which shows the states between a call and its answer.
 */
#include "backend/api/area_api_services.h"
#include "backend/api/cloud_api_service.h"
#include "backend/api/player_api_service.h"
#include "backend/caches/inventory_handlers.h"
#include "backend/caches/mailbox_handler.h"
#include "backend/fake_db_service.h"
#include "backend/fake_function_caller.h"
#include "backend/friends/friend_list_handler.h"
#include "core/bus_test.h"
#include "core/notifications/notification_contents.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;

// Fills the facade's place for authentication with a default token that is ready at once.
class NoAuth final : public IAuthAPIService {
public:
    Task<Result<AuthToken>> CreateToken(std::string /*uid*/) override {
        return TaskFromResult(Result(AuthToken()));
    }
};

// Fills the facade's place for utilities. Its methods hand back default-built tasks, and no test
// here looks at them.
class NoUtility final : public IUtilityAPIService {
public:
    Task<Result<RemoteTime>> GetTime() override {
        return {};
    }
    Task<Result<ClientVersion>> GetVersion() override {
        return {};
    }
    Task<Result<EmptyResponse>> SendSupportEmail(std::string, std::string) override {
        return {};
    }
};

class FriendsAndMail : public BusTest {
public:
    FriendsAndMail() {
        // Replies are keyed by function name, not by arguments, so whichever player is looked up
        // comes back as Ann.
        caller.replies["Player-GetPublicProfile"] =
            Json::Parse(R"({"name":"Ann","photo":"http://pics/ann"})");
        mailbox.Init();
    }

    // Plays the part of a record coming in: the message is queued, and one step lets the bus
    // deliver it to the handlers.
    template <MessageID kId, class T>
    void Arrive(T record) {
        MessageCenter::QueueMessage<kId>(std::move(record));
        Step();
    }

    // Builds a friend list from ids alone; the details of each entry keep their defaults.
    static FriendList Friends(std::initializer_list<std::string> ids) {
        FriendList list{OrderedMap<std::string, FriendInfo>()};
        for (const std::string& id : ids) {
            list.friends->Set(id, {});
        }
        return list;
    }

    // Members are built in the order they are declared, and the later ones take references to the
    // earlier ones. The caller must precede the services, the services the facade, and the mailbox
    // must come after all it uses.
    FakeDBService db;
    FakeFunctionCaller caller;
    NoAuth auth;
    NoUtility utility;
    PlayerAPIService player{caller};
    FriendAPIService friendAPI{caller};
    HeartsAPIService hearts{caller};
    LevelsAPIService levels{caller};
    ParcelsAPIService parcels{caller};
    StoreAPIService store{caller};
    CloudAPIService facade{auth, hearts, levels, parcels, player, store, utility};
    FriendListHandler friends{db, player, friendAPI};
    BackpackHandler backpack{db};
    MailboxHandler mailbox{db, facade, friends, backpack};
};

TEST_F(FriendsAndMail, EachNewFriendIsLookedUpOnceAndListenersHearAsProfilesArrive) {
    const auto& images = Record<MessageID::CacheImage>();
    // Calls are still counted while held, but their tasks stay open. This shows the list before
    // any profile is in.
    caller.hold = true;
    Arrive<MessageID::FriendListUpdated>(Friends({"f1", "f2", "f3"}));
    EXPECT_EQ(caller.CallsTo("Player-GetPublicProfile"), 3);
    EXPECT_EQ(caller.CallsTo("Player-GetSuggestedFriends"), 1);
    // A friend whose profile is still on its way already has a place in the list, as an empty
    // PlayerData.
    EXPECT_THAT(friends.GetFriendList(), ElementsAre(PlayerData(), PlayerData(), PlayerData()));
    EXPECT_EQ(friends.GetFriendCount(), 3);
    EXPECT_TRUE(friends.IsFriend("f2"));

    // Answers the calls made so far. The hold itself stays set, so later lookups remain
    // unanswered.
    caller.AnswerHeld();
    Step(2);
    const auto list = friends.GetFriendList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].displayName, "Ann");
    EXPECT_EQ(list[2].photo, "http://pics/ann");
    EXPECT_EQ(images.size(), 3u);

    // A second question about the same stranger makes no second call, even though the first is
    // still open: 3 + 1 = 4 lookups. The shorter friend list that follows adds none, as both its
    // ids are known.
    friends.GetFriendData("stranger");
    friends.GetFriendData("stranger");
    Arrive<MessageID::FriendListUpdated>(Friends({"f1", "f2"}));
    EXPECT_EQ(caller.CallsTo("Player-GetPublicProfile"), 4);
    EXPECT_EQ(friends.GetFriendList().size(), 2u);

    // Delivered at once, so the logout is handled before the next list arrives. The known profiles
    // are forgotten by then, and f1 is looked up again as the fifth call.
    MessageCenter::QueueMessage<MessageID::PlayerLoggedOut>(true, Delivery::Immediate);
    Arrive<MessageID::FriendListUpdated>(Friends({"f1"}));
    EXPECT_EQ(caller.CallsTo("Player-GetPublicProfile"), 5);
}

TEST_F(FriendsAndMail, AFriendRequestThatFailsShowsTheErrorNoticeAndOthersTheirOwn) {
    const auto& notices = Record<MessageID::PresentNotification>();
    const auto& sent = Record<MessageID::FriendRequestSent>();
    // Unknown keys come back unchanged, so a notice shows which key was chosen. One key gets a
    // text with a placeholder, to show the name being filled in.
    const auto localize = [](std::string_view key) {
        return key == "$Friends_Add_Success_Message" ? std::string("{0} was asked") : std::string(key);
    };

    caller.failing = {"Player-AddFriendByCode"};
    const auto failed = friends.AddFriendByCode("NOPE");
    ASSERT_TRUE(StepUntil([&] { return failed.IsDone(); }));
    // The task itself succeeds although the server call failed. The failure is carried inside the
    // result, which callers must check through success.
    ASSERT_TRUE(failed.Succeeded());
    EXPECT_FALSE(failed.Result().success);
    log.TakeErrors();
    FriendExtensions::PresentResults(failed.Result(), true, localize);

    FriendRequestResult pending{.status = "PENDING"};
    // This name takes the place of {0} in the second notice.
    pending.friendPlayer.displayName = "Bo";
    FriendExtensions::PresentResults(Result(pending), true, localize);
    FriendExtensions::PresentResults(Result(FriendRequestResult{.status = "ACCEPTED"}), false, localize);
    Step();

    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].messageHeader, "$Friends_Add_Error_Header");
    EXPECT_EQ(notices[0].messageContents, "$Friends_Add_Error_Message");
    EXPECT_EQ(notices[1].messageContents, "Bo was asked");
    EXPECT_EQ(notices[2].messageContents, "$Friends_Add_Success_Result");
    // Three results are presented, but FriendRequestSent is posted once.
    EXPECT_THAT(sent, ElementsAre(true));

    // An empty selection finishes with an empty result and never reaches the server.
    const auto none = friends.AcceptMultipleFriends({});
    ASSERT_TRUE(StepUntil([&] { return none.IsDone(); }));
    EXPECT_TRUE(none.Result().empty());
    EXPECT_EQ(caller.CallsTo("Player-SendFriendRequest"), 0);
}

TEST_F(FriendsAndMail, ACallThatRaisesLeavesTheProfileEmptyAndTheSuggestionsAlone) {
    caller.failing = {"Player-GetPublicProfile"};
    Arrive<MessageID::FriendListUpdated>(Friends({"f1"}));
    Step(2);
    // The call logs its own line; the friend list adds none, and does not ask again.
    EXPECT_TRUE(log.TakeErrors().empty());
    // The failed lookup counts as done: the same list again leaves the call count at 1 and the
    // profile empty.
    Arrive<MessageID::FriendListUpdated>(Friends({"f1"}));
    EXPECT_EQ(caller.CallsTo("Player-GetPublicProfile"), 1);
    EXPECT_THAT(friends.GetFriendList(), ElementsAre(PlayerData()));

    // The arriving lists have asked for suggestions too, so the checks compare with this count and
    // not with zero.
    const int lookups = caller.CallsTo("Player-GetSuggestedFriends");
    caller.failing = {"Player-SendFriendRequest"};
    const auto raised = friends.SendFriendRequestToPlayer("p9");
    ASSERT_TRUE(StepUntil([&] { return raised.IsDone(); }));
    EXPECT_FALSE(raised.Result().success);
    EXPECT_EQ(caller.CallsTo("Player-GetSuggestedFriends"), lookups);

    caller.failing.clear();
    // With no reply in the table the fake answers with an empty object, which is enough for
    // success. A request that succeeds fetches the suggestions anew; the failed one before it did
    // not.
    const auto sent = friends.SendFriendRequestToPlayer("p9");
    ASSERT_TRUE(StepUntil([&] { return sent.IsDone(); }));
    EXPECT_TRUE(sent.Result().success);
    EXPECT_EQ(caller.CallsTo("Player-GetSuggestedFriends"), lookups + 1);
}

// One parcel and one pending request share the given seen flag. The accepted request f2 keeps its
// default, unseen, to show that settled requests are neither listed nor counted.
Mailbox MailWith(bool seen) {
    Mailbox mail{MailboxParcels{{.parcelID = "gift", .seen = seen}}, MailboxFriendRequests()};
    mail.friends->Set("f1", {.status = "PENDING", .seen = seen});
    mail.friends->Set("f2", {.status = "ACCEPTED"});
    return mail;
}

TEST_F(FriendsAndMail, TheMailboxListsPendingRequestsWithTheirSendersAndCountsTheUnseen) {
    EXPECT_TRUE(mailbox.GetMailboxPackages().empty());
    EXPECT_EQ(mailbox.GetUnseenCount(), 0);

    Arrive<MessageID::MailboxUpdated>(MailWith(false));
    // The request is listed before its sender's profile is known, with an empty name.
    EXPECT_EQ(mailbox.GetFriendRequests().at(0).fromDisplayName, "");
    // The profile has arrived since; the friend list tells the mailbox at its next dispatch.
    Step(2);
    Arrive<MessageID::Tick>(2);
    const auto requests = mailbox.GetFriendRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fromPlayerId, "f1");
    EXPECT_EQ(requests[0].fromDisplayName, "Ann");
    // The parcel and the pending f1 make 2; f2 is unseen as well but no longer pending.
    EXPECT_EQ(mailbox.GetUnseenCount(), 2);

    // Accepting writes the whole mailbox, with f1 both accepted and seen. The sender's name and id
    // stay out of the written form.
    mailbox.AcceptRequest(requests[0]);
    EXPECT_EQ(
        db.LastPush<Mailbox>()["friends"].ToString(),
        R"({"f1":{"status":"ACCEPTED","seen":true,"sent":0},"f2":{"status":"ACCEPTED","seen":false,"sent":0}})");
    // The three calls below add one write between them: an unknown sender changes nothing, and the
    // second marking finds nothing left to mark.
    const std::size_t writes = db.pushes.size();
    mailbox.DismissRequest({.fromPlayerId = "nobody"});
    mailbox.MarkAllMessagesSeen();
    mailbox.MarkAllMessagesSeen();
    EXPECT_EQ(db.pushes.size(), writes + 1);
}

TEST_F(FriendsAndMail, ACollectedParcelPostsItsRewardsAndAFailedOneBringsTheMailboxBack) {
    const auto& rewards = Record<MessageID::PlayerReceivedReward, AcceptParcelsResult>();
    const auto& loading = Record<MessageID::DismissLoadingPanel>();
    // The reward message carries the inventory from before the parcel, so the backpack needs a
    // record first.
    Arrive<MessageID::BackpackUpdated>(Backpack{std::vector<InventoryItem>{{"x", 1}}});
    Arrive<MessageID::MailboxUpdated>(MailWith(false));
    caller.replies["Parcels-AcceptParcels"] = Json::Parse(R"({"acceptedParcels":["gift"]})");

    mailbox.DismissPackage(mailbox.GetMailboxPackages()[0]);
    Step(2);
    EXPECT_TRUE(mailbox.GetMailboxPackages().empty());
    EXPECT_EQ(caller.LastArguments(), R"({"parcels":["gift"]})");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_THAT(rewards[0].acceptedParcels, ElementsAre("gift"));
    EXPECT_THAT(*rewards[0].previousInventory.items, ElementsAre(InventoryItem{"x", 1}));

    // The first collection emptied the mailbox on the client, so the parcel has to arrive again
    // for the failing attempt.
    Arrive<MessageID::MailboxUpdated>(MailWith(false));
    caller.failing = {"Parcels-AcceptParcels"};
    mailbox.DismissPackage(mailbox.GetMailboxPackages()[0]);
    Step(2);
    log.TakeErrors();
    EXPECT_EQ(rewards.size(), 1u);
    // The loading panel is dismissed after the failure as well as after the success, so it cannot
    // stay up. No second reward is posted.
    EXPECT_EQ(loading.size(), 2u);
    // The parcel leaves the client's mailbox on dismissal, and after a failure a refresh fetches
    // the record again. The successful collection asked for none.
    EXPECT_THAT(db.refreshes, ElementsAre(TypeId::Of<Mailbox>()));
}

} // namespace
} // namespace varelon
