/*
 * Checks how the backend records look as JSON and how their small helper methods behave. The first
 * two tests turn records into text and back without a server, which fixes the short keys, the
 * members left out of the text, and the difference between a missing value and an empty one. The
 * others call helpers on records built in place, mostly with default or missing input.
 */
#include "backend/api/api_handlers.h"
#include "backend/api/api_services.h"
#include "backend/caches/record_handlers.h"
#include "backend/friends/friend_list.h"
#include "backend/records/backend_records.h"
#include "platform/library/calendar.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

TEST(BackendRecords, ShortKeysAndExclusionsShapeTheJsonForm) {
    PlayerMetadata metadata;
    metadata.victoryCount = 3;
    metadata.mute.taunt = true;
    metadata.privacy.doNotSell = true;
    // Compares the whole text, so a changed key, default or member order shows up here.
    EXPECT_EQ(ToJson(metadata).ToString(), R"({"vc":3,"s":false,"icd":0,"noad":false,"m":{"t":true},)"
                                           R"("pvc":{"i":false,"a":false,"age":0,"dns":true,"col":false}})");

    Mailbox mailbox;
    // The map is absent until it is emplaced, and must exist before Set. The parcels stay absent
    // and are written as null.
    mailbox.friends.emplace();
    // The sender's name and id are set here but missing from the text below: they exist on the
    // client and are not stored.
    mailbox.friends->Set("p2",
                         {.status = "PENDING", .sent = 5, .fromDisplayName = "Ann", .fromPlayerId = "p2"});
    EXPECT_EQ(ToJson(mailbox).ToString(),
              R"({"parcels":null,"friends":{"p2":{"status":"PENDING","seen":false,"sent":5}}})");

    const auto store =
        FromJson<Store>(Json::Parse(R"({"tIAP":{"b":{"newVersion":"1.5","description":"Big"}}})"));
    ASSERT_TRUE(store.newIAP);
    // "1.5" is filled up with zeros to four parts. With no title given, the description serves as
    // the title.
    EXPECT_EQ(store.newIAP->Find("b")->MinVersion(), (VersionNumber{1, 5, 0, 0}));
    EXPECT_EQ(store.newIAP->Find("b")->GetFormattedTitle(), "Big");

    // A missing age stays without a value, so it can be told from an age of 0.
    const auto player = FromJson<PlayerData>(Json::Parse(R"({"v":"1.4","userID":"p1"})"));
    EXPECT_EQ(player.version, "1.4");
    EXPECT_FALSE(player.age.has_value());
    EXPECT_EQ(FromJson<PlayerData>(Json::Parse(R"({"age":12})")).age, 12);

    // "friend" is a reserved word in C++, so the member has another name than its JSON key.
    const auto result =
        FromJson<FriendRequestResult>(Json::Parse(R"({"status":"ACCEPTED","friend":{"displayName":"Bo"}})"));
    EXPECT_EQ(result.friendPlayer.displayName, "Bo");

    const auto ads =
        FromJson<AdConfig>(Json::Parse(R"({"childNetwork":true,"ids":{"android":{"gameBanners":"g"}}})"));
    EXPECT_TRUE(ads.childNetwork);
    EXPECT_EQ(ads.ids.android.gameBanners, "g");
}

TEST(BackendRecords, AbsentAndEmptyListsStayApartAndKeepTheirOrder) {
    // No list and an empty list are different states, and writing the empty one back keeps it as
    // [].
    const auto absent = FromJson<Backpack>(Json::Parse("{}"));
    EXPECT_FALSE(absent.items);
    const auto empty = FromJson<Backpack>(Json::Parse(R"({"items":[]})"));
    ASSERT_TRUE(empty.items);
    EXPECT_TRUE(empty.items->empty());
    EXPECT_EQ(ToJson(empty).ToString(), R"({"items":[]})");

    // "9" stays ahead of "2": the map keeps the order of arrival and does not sort. Members
    // missing from the input are written as 0.
    const auto map = FromJson<MapProgress>(Json::Parse(R"({"levels":{"9":{"score":5},"2":{"stars":1}}})"));
    EXPECT_EQ(ToJson(map.levels).ToString(), R"({"9":{"score":5,"stars":0},"2":{"score":0,"stars":1}})");
}

TEST(BackendRecords, ParcelTextsFallBackToEnglishThenToTheFirst) {
    // Language 3 has no text here, so 10 is taken although it stands second. Without a 10 the
    // first text is used, and without any text the result is empty.
    const std::vector<LocMessage> messages = {{14, "b"}, {10, "a"}};
    EXPECT_EQ(ParcelExtensions::Localize(messages, 3), "a");
    EXPECT_EQ(ParcelExtensions::Localize(messages, 14), "b");
    EXPECT_EQ(ParcelExtensions::Localize({{14, "b"}}, 3), "b");
    EXPECT_EQ(ParcelExtensions::Localize({}, 3), "");
}

TEST(BackendRecords, SmallOperationsReadTheirFields) {
    Model::TutorialData tutorials;
    EXPECT_EQ(tutorials.GetTutorialState("t1"), 0);
    EXPECT_TRUE(tutorials.GetAllSeenTutorials().empty());
    tutorials.SetTutorialState("t1", 1);
    // A state of 0 means not seen, the same as for an unknown tutorial. Any other state, such as
    // 5, counts as seen.
    tutorials.SetTutorialState("t2", 0);
    tutorials.SetTutorialState("t3", 5);
    EXPECT_EQ(tutorials.GetAllSeenTutorials(), (std::vector<std::string>{"t1", "t3"}));

    EXPECT_EQ((Version{1, 4, 2}.ToVersionNumber()), (VersionNumber{1, 4, 2, 0}));
    EXPECT_LE(StorePremium().MinVersion(), VersionNumber());

    PlayerBonus bonus;
    // Midnight on 1 January 2021 UTC is 1609459200 seconds after the Unix epoch; in milliseconds,
    // plus 250, that gives the start below.
    bonus.SetStartTime(FromCalendar({2021, 1, 1}) + std::chrono::milliseconds(250));
    EXPECT_EQ(bonus.start, 1609459200250);

    EXPECT_EQ(OutOfMovesSettings().ToString(), "[Out of Moves] Ads: [invalid]\nGems: [invalid]");
    EXPECT_EQ((LevelScoreResult{"7", 1200, 2, {}}.ToString()),
              "Level 7: 1200 points, 2 stars, and 0 rewards.");
    EXPECT_EQ((AdInterstitialEngagement{AdSource::BetweenLevels, AdResult::Complete, "lvl"}.ToString()),
              "lvl BetweenLevels -> Complete");
}

} // namespace
} // namespace varelon
