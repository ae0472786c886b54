/*
 * Sends badly formed arguments to many server functions and checks that each gets its error code
 * and that no record changes. The players' records are captured once before the calls and compared
 * once after them, so a change made by any call shows up at the end.
 */
#include "server/functions/functions_test.h"

namespace varelon::server {
namespace {

class MalformedArguments : public FunctionsTest {
public:
    // Gathers a player's records under their root names. A missing record is kept as null, so one
    // created by mistake also makes a difference. Just the roots listed are compared; a new kind
    // of record has to be added here.
    Json Snapshot(const Device& device) {
        Json all = Json::Object();
        for (const char* root :
             {"player", "wallet", "backpack", "team", "hearts", "map", "mailbox", "friendlist"}) {
            all.Set(root, Record(device, root));
        }
        return all;
    }
};

TEST_F(MalformedArguments, GiveACodedErrorAndChangeNothing) {
    const Device anna = NewPlayer("device-anna");
    const Device ben = NewPlayer("device-ben");
    const Json before = Snapshot(anna);
    // Several calls are aimed at Ben, such as the taunt, so his records must stay the same as
    // well.
    const Json benBefore = Snapshot(ben);

    struct Case {
        const char* function;
        const char* arguments;
        const char* code;
    };
    const Case cases[] = {
        {"Player-CreateLinkedPlayer", R"({"playerID": "a/b"})", "invalid-argument"},
        {"Player-LinkAccount", R"({"pid": "device-ben"})", "already-exists"},
        {"Player-GetPublicProfile", R"({"pid": ["device-ben"]})", "invalid-argument"},
        {"Player-SendTaunt", R"({"player": "device-ben", "level": "level1", "score": 1.5})",
         "invalid-argument"},
        {"Player-AddFriendByCode", R"({"code": "x\u0000y"})", "invalid-argument"},
        {"Player-SendFriendRequest", R"({"uid": "device-nobody"})", "not-found"},
        {"Player-SendFriendRequest", R"({"uid": "device-anna"})", "invalid-argument"},
        {"Levels-ReportScore", R"({"id": "level1", "score": 1e300})", "invalid-argument"},
        {"Levels-GetLeaderboard", R"({"level": "level1", "score": "high"})", "invalid-argument"},
        {"Levels-GetScoreForLevel", R"({"level": "$"})", "invalid-argument"},
        {"Parcels-AcceptParcels", R"({"parcels": [1, 2]})", "invalid-argument"},
        {"Parcels-AcceptParcels", R"({"parcels": ["welcome", "../x"]})", "invalid-argument"},
        {"Store-PurchaseWithCurrency", R"({"buy": {"bombs": 1}})", "invalid-argument"},
        {"Ads-GetAdRewards", R"({"table": "adbonus", "preserve": "no"})", "invalid-argument"},
        {"Support-SendSupportMail", R"({"replyTo": "a@example.com"})", "invalid-argument"},
        {"Image-ConvertImageFromURL", R"({"url": "https://example.com/a.png", "hash": "a/b"})",
         "invalid-argument"},
        {"Player-Nothing", "{}", "not-found"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Call(anna, test.function, Json::Parse(test.arguments)).error, test.code)
            << test.function << " " << test.arguments;
    }
    EXPECT_EQ(Snapshot(anna), before);
    EXPECT_EQ(Snapshot(ben), benBefore);
}

} // namespace
} // namespace varelon::server
