/*
 * Exercises friendship against the fixture's real service: requests by code or by player id,
 * suggestions, taunts sent as parcels, and what remains once a player is deleted. The tests act as
 * one device, then mostly read the records of the device on the other side, since a request or
 * taunt lands in the receiver's mailbox and an accepted friendship in both friend lists. A
 * friendship takes a request from each side, so tests that need friends first send one both ways.
 * Several tests write a player's own records directly, as a client could, to show which of that
 * data the server acts on.
 */
#include "platform/library/run_state.h"
#include "server/functions/functions_test.h"

#include <string>
#include <vector>

namespace varelon::server {
namespace {

class FriendFunctions : public FunctionsTest {
public:
    // Reads the code from the player's record at the time of the call, so a test that needs it
    // after deleting the player takes it beforehand.
    std::string CodeOf(const Device& device) {
        return Record(device, "player")["friendCode"].AsString();
    }
};

TEST_F(FriendFunctions, ARequestByCodeWaitsInTheMailboxUntilItIsAnswered) {
    const Device anna = NewPlayer("device-anna");
    const Device ben = NewPlayer("device-ben");

    const Answer sent = Call(anna, "Player-AddFriendByCode", Json::Object{{"code", CodeOf(ben)}});
    ASSERT_TRUE(sent.Ok()) << sent.error;
    EXPECT_EQ(sent.value["status"], "PENDING");
    EXPECT_EQ(sent.value["friend"]["userID"], ben.playerId);
    EXPECT_EQ(Record(ben, "mailbox")["friends"][anna.playerId]["status"], "PENDING");
    // Asking again while the first request still waits is turned down, and the code itself stays
    // valid.
    EXPECT_EQ(Call(anna, "Player-AddFriendByCode", Json::Object{{"code", CodeOf(ben)}}).value["status"],
              "REJECTED");

    // Accepting has no call of its own: Ben sends a request back, and because Anna's is waiting in
    // his mailbox the answer is ACCEPTED instead of PENDING.
    const Answer accepted = Call(ben, "Player-SendFriendRequest", Json::Object{{"uid", anna.playerId}});
    EXPECT_EQ(accepted.value["status"], "ACCEPTED");
    // The mailbox entry is kept with a new status, not removed, while both friend lists gain the
    // other player.
    EXPECT_EQ(Record(ben, "mailbox")["friends"][anna.playerId]["status"], "ACCEPTED");
    EXPECT_TRUE(Record(anna, "friendlist")["friends"].Contains(ben.playerId));
    EXPECT_TRUE(Record(ben, "friendlist")["friends"].Contains(anna.playerId));
}

TEST_F(FriendFunctions, AMailboxThatItsClientGarbledStillTakesARequest) {
    const Device anna = NewPlayer("device-anna");
    const Device ben = NewPlayer("device-ben");
    // Both fields have the wrong shape: friends is an array where the server keys entries by
    // player id, and parcels is a string.
    ASSERT_TRUE(
        Write(ben, "mailbox/" + ben.playerId, Json::Parse(R"({"friends": [1, 2], "parcels": "none"})")).Ok());

    EXPECT_EQ(Call(anna, "Player-SendFriendRequest", Json::Object{{"uid", ben.playerId}}).value["status"],
              "PENDING");
    EXPECT_EQ(Record(ben, "mailbox")["friends"][anna.playerId]["status"], "PENDING");
}

TEST_F(FriendFunctions, AnUnknownOrOwnCodeIsRefused) {
    const Device anna = NewPlayer("device-anna");
    // A code that no player has answers not-found, while the caller's own code and a number in
    // place of a string are both invalid arguments.
    EXPECT_EQ(Call(anna, "Player-AddFriendByCode", Json::Object{{"code", "NOSUCH00"}}).error, "not-found");
    EXPECT_EQ(Call(anna, "Player-AddFriendByCode", Json::Object{{"code", CodeOf(anna)}}).error,
              "invalid-argument");
    EXPECT_EQ(Call(anna, "Player-AddFriendByCode", Json::Object{{"code", 7}}).error, "invalid-argument");
}

TEST_F(FriendFunctions, ARequestThatAClientWroteIntoItsOwnMailboxMakesNoFriend) {
    const Device anna = NewPlayer("device-anna");
    const Device ben = NewPlayer("device-ben");
    // The forged entry is keyed by Ben's player id, which here equals his device id. It imitates a
    // request from Ben that he never sent.
    ASSERT_TRUE(
        Write(anna, "mailbox/" + anna.playerId,
              Json::Parse(R"({"friends": {"device-ben": {"status": "PENDING", "seen": false, "sent": 1}}})"))
            .Ok());

    // Had the forged entry counted, this would answer ACCEPTED, as a true request back does.
    EXPECT_EQ(Call(anna, "Player-SendFriendRequest", Json::Object{{"uid", ben.playerId}}).value["status"],
              "PENDING");
    EXPECT_TRUE(Record(anna, "friendlist").IsNull());
}

TEST_F(FriendFunctions, SuggestionsAreOtherPlayersWhoAreNotFriendsYet) {
    const Device anna = NewPlayer("device-anna");
    const Device ben = NewPlayer("device-ben");
    NewPlayer("device-cleo");
    ASSERT_TRUE(Call(anna, "Player-SendFriendRequest", Json::Object{{"uid", ben.playerId}}).Ok());

    const Json suggested = Call(anna, "Player-GetSuggestedFriends").value["suggestion"];
    // The table allows three suggestions, so the single result comes from exclusion: Anna herself
    // is left out, and so is Ben, though her request to him is still unanswered.
    ASSERT_EQ(suggested.Size(), 1u) << suggested.ToString();
    EXPECT_EQ(suggested[0]["userID"], "device-cleo");
    EXPECT_EQ(suggested[0].Size(), 4u);
}

TEST_F(FriendFunctions, TheSuggestionsOfASeededRunRepeat) {
    const Device anna = NewPlayer("device-anna");
    // Nine candidates for three places leave a real choice to make; with three or fewer, every run
    // would pick the same players.
    for (const char* other : {"device-ben", "device-cleo", "device-dov", "device-eli", "device-fay",
                              "device-gus", "device-hal", "device-ivy", "device-jo"})
        NewPlayer(other);

    const auto suggestedInANewRun = [&] {
        // The reset comes before each call, the first included, so that all the compared runs
        // begin from the same state. Comparing vectors checks the order as well as the choice.
        ResetRunState();
        const Json suggested = Call(anna, "Player-GetSuggestedFriends").value["suggestion"];
        std::vector<std::string> players;
        for (const Json& player : suggested.AsArray())
            players.push_back(player["userID"].AsString());
        return players;
    };
    const std::vector<std::string> first = suggestedInANewRun();
    EXPECT_EQ(first.size(), 3u);
    for (int replay = 0; replay < 5; ++replay)
        EXPECT_EQ(suggestedInANewRun(), first);
}

TEST_F(FriendFunctions, ATauntReachesAFriendAsAParcelThatIsCollectedOnce) {
    const Device anna = NewPlayer("device-anna");
    const Device ben = NewPlayer("device-ben");
    const Json taunt = Json::Object{{"player", ben.playerId}, {"level", "level1"}, {"score", 1200}};
    // The same taunt is refused before the friendship and sent after it.
    EXPECT_EQ(Call(anna, "Player-SendTaunt", taunt).error, "permission-denied");

    ASSERT_TRUE(Call(anna, "Player-SendFriendRequest", Json::Object{{"uid", ben.playerId}}).Ok());
    ASSERT_TRUE(Call(ben, "Player-SendFriendRequest", Json::Object{{"uid", anna.playerId}}).Ok());
    EXPECT_EQ(Call(anna, "Player-SendTaunt", taunt).value["sent"], "SENT");

    const Json parcels = Record(ben, "mailbox")["parcels"];
    ASSERT_EQ(parcels.Size(), 1u);
    EXPECT_EQ(parcels[0]["from"], anna.playerId);
    // The English stays first, for a game that knows no other; each language that the game speaks follows.
    const Json& message = parcels[0]["message"];
    // One entry per language: the level id "level1" is worded as "level 1", and the French text
    // has a no-break space before its exclamation mark.
    ASSERT_EQ(message.Size(), 2u) << message.ToString();
    EXPECT_EQ(message[0]["lang"], 10);
    EXPECT_NE(message[0]["text"].AsString().find("level 1 by 1200 points"), std::string::npos);
    EXPECT_EQ(message[1]["lang"], 14);
    EXPECT_NE(message[1]["text"].AsString().find("au niveau 1 de 1200 points\u00a0!"), std::string::npos);

    // Accepting goes by parcel id and removes the parcel, so repeating the call with the same id
    // succeeds with an empty list.
    const Json ids = Json::Array{parcels[0]["parcelID"]};
    EXPECT_EQ(Call(ben, "Parcels-AcceptParcels", Json::Object{{"parcels", ids}}).value["acceptedParcels"],
              ids);
    EXPECT_EQ(Record(ben, "mailbox")["parcels"].Size(), 0u);
    EXPECT_EQ(Call(ben, "Parcels-AcceptParcels", Json::Object{{"parcels", ids}}).value["acceptedParcels"],
              Json::Array());

    // A taunt left for longer than a week has expired, and goes without a word.
    EXPECT_EQ(Call(anna, "Player-SendTaunt", taunt).value["sent"], "SENT");
    // The ids still name the first parcel, so it is the empty mailbox afterwards that shows the
    // second one expired: eight days have passed, and accepting clears it out.
    now += 8 * kDay;
    EXPECT_EQ(Call(ben, "Parcels-AcceptParcels", Json::Object{{"parcels", ids}}).value["acceptedParcels"],
              Json::Array());
    EXPECT_EQ(Record(ben, "mailbox")["parcels"].Size(), 0u);

    // The two are still friends, so this flag in Ben's own metadata turns the answer to MUTED and
    // not to permission-denied.
    ASSERT_TRUE(Write(ben, "metadata/" + ben.playerId, Json::Parse(R"({"m": {"t": true}})")).Ok());
    EXPECT_EQ(Call(anna, "Player-SendTaunt", taunt).value["sent"], "MUTED");
}

TEST_F(FriendFunctions, AParcelThatTheServerNeverSentGrantsNothing) {
    const Device anna = NewPlayer("device-anna");
    ASSERT_TRUE(Write(anna, "mailbox/" + anna.playerId, Json::Parse(R"({"parcels": [
        {"parcelID": "free", "from": "x", "contents": [{"id": "gems", "count": 9999}]}]})"))
                    .Ok());

    const Answer accepted =
        Call(anna, "Parcels-AcceptParcels", Json::Object{{"parcels", Json::Array{"free"}}});
    // The call succeeds but accepts nothing, and the wallet keeps the 100 gems that the players
    // table starts it with.
    ASSERT_TRUE(accepted.Ok());
    EXPECT_EQ(accepted.value["acceptedParcels"], Json::Array());
    EXPECT_EQ(Gems(anna), 100u);
}

TEST_F(FriendFunctions, ADeletedPlayerLeavesTheirFriendsListsAndTheirCodeWorksNoMore) {
    const Device anna = NewPlayer("device-anna");
    const Device ben = NewPlayer("device-ben");
    const std::string code = CodeOf(anna);
    ASSERT_TRUE(Call(anna, "Player-SendFriendRequest", Json::Object{{"uid", ben.playerId}}).Ok());
    ASSERT_TRUE(Call(ben, "Player-SendFriendRequest", Json::Object{{"uid", anna.playerId}}).Ok());

    ASSERT_TRUE(Request(Json::Object{{"op", "auth.delete"}, {"token", anna.token}}).Ok());
    // Ben's list is changed by Anna's deletion alone, without any call from him.
    EXPECT_FALSE(Record(ben, "friendlist")["friends"].Contains(anna.playerId));
    EXPECT_EQ(Call(ben, "Player-AddFriendByCode", Json::Object{{"code", code}}).error, "not-found");
}

} // namespace
} // namespace varelon::server
