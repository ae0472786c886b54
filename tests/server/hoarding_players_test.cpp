#include "platform/library/encoding/base64.h"
#include "server/functions/functions_test.h"
#include "server/http_server.h"
#include "server/wire_client.h"

#include <gmock/gmock.h>

namespace varelon::server {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Games that take more of the shared server than any game needs, over loopback as a hostile client would:
/// they grow their records, flood their friends' mailboxes and upload without end. The limits are the
/// service's own defaults unless a test scales them down, so that a few requests show where they hold.
class HoardingPlayers : public FunctionsTest {
public:
    void Serve(ServiceLimits limits = {}) {
        FunctionRegistry functions;
        RegisterServerFunctions(functions);
        service = std::make_shared<Service>(ServiceOptions{.dataFolder = folder / "server",
                                                           .tablesFolder = folder / "tables",
                                                           .clock = [this] { return now; },
                                                           .limits = limits},
                                            std::move(functions));
        http = std::make_unique<HttpServer>(service, HttpServerOptions{});
        http->Start();
    }

    std::unique_ptr<WireClient> Game(int number) {
        return std::make_unique<WireClient>(http->Port(), WireClient::Key(number));
    }

    static Json Set(WireClient& game, const std::string& path, Json value) {
        return game.Ask(Json::Object{{"op", "db.set"}, {"path", path}, {"value", std::move(value)}});
    }

    /// A new ID token for the game's device, once the clock has moved past the old one's hour.
    static void SignInAgain(WireClient& game, const std::string& device) {
        const Json custom = game.Call("Auth-CreateToken", Json::Object{{"clientID", device}});
        game.token = game.Ask(Json::Object{{"op", "auth.customToken"},
                                           {"customToken", custom["value"]["token"]}})["value"]["idToken"]
                         .AsString();
    }

    static void MakeFriends(WireClient& a, const std::string& aId, WireClient& b, const std::string& bId) {
        ASSERT_TRUE(a.Call("Player-SendFriendRequest", Json::Object{{"uid", bId}}).Contains("value"));
        ASSERT_TRUE(b.Call("Player-SendFriendRequest", Json::Object{{"uid", aId}}).Contains("value"));
    }

    /// The code of the refusal, or "SENT" or "MUTED".
    static std::string Taunt(WireClient& game, const std::string& target, const std::string& level) {
        const Json reply =
            game.Call("Player-SendTaunt", Json::Object{{"player", target}, {"level", level}, {"score", 50}});
        return reply.Contains("error") ? reply["error"]["code"].AsString()
                                       : reply["value"]["sent"].AsString();
    }

    /// The ids of the parcels in the player's mailbox, in its order.
    static std::vector<std::string> Parcels(WireClient& game, const std::string& playerId) {
        std::vector<std::string> ids;
        const Json parcels = game.Read("mailbox/" + playerId)["parcels"];
        for (const Json& parcel : parcels.IsArray() ? parcels.AsArray() : Json::Array())
            ids.push_back(parcel["parcelID"].AsString());
        return ids;
    }

    static Json Upload(WireClient& game, const std::string& path, std::size_t bytes) {
        return game.Ask(Json::Object{{"op", "storage.upload"},
                                     {"path", path},
                                     {"data", ToBase64(Bytes(bytes, 7))},
                                     {"contentType", "text/plain"},
                                     {"contentEncoding", "gzip"}});
    }

    std::shared_ptr<Service> service;
    std::unique_ptr<HttpServer> http;
};

TEST_F(HoardingPlayers, ARecordGrowsPastAMegabyteButNotWithoutEndAndStaysReadable) {
    Serve();
    auto anna = Game(1);
    const std::string wallet = "wallet/" + anna->BecomePlayer("device-anna");

    // Each write is within what one write may carry; only what they add up to is too much.
    const std::string chunk(700'000, 'g');
    for (const char* key : {"a", "b"}) {
        ASSERT_TRUE(Set(*anna, wallet + "/" + key, chunk).Contains("value")) << key;
    }
    const Json refused = Set(*anna, wallet + "/c", chunk);
    EXPECT_EQ(refused["error"]["code"], "resource-exhausted");
    EXPECT_THAT(refused["error"]["message"].AsString(), HasSubstr(wallet));

    const Json held = anna->Read(wallet);
    EXPECT_TRUE(held.Contains("b") && !held.Contains("c"))
        << "the owner reads the record as it was before the refused write";
    EXPECT_TRUE(Set(*anna, wallet, Json::Object{{"basicCurrency", 5}}).Contains("value"))
        << "and may always make it smaller";
    EXPECT_EQ(anna->Read(wallet), Json(Json::Object{{"basicCurrency", 5}}));
}

TEST_F(HoardingPlayers, AFriendsTauntsTakeAFewPlacesInAMailboxAndMadeUpLevelsNone) {
    WriteTable("levels",
               R"({"level1": {"levelIndex": 1}, "level2": {"levelIndex": 2}, "level3": {"levelIndex": 3},
                             "level4": {"levelIndex": 4}, "level5": {"levelIndex": 5}})");
    Serve({.mailboxParcels = 5, .tauntsPerSender = 3});
    auto anna = Game(1);
    auto ben = Game(2);
    auto cleo = Game(3);
    const std::string annaId = anna->BecomePlayer("device-anna");
    const std::string benId = ben->BecomePlayer("device-ben");
    const std::string cleoId = cleo->BecomePlayer("device-cleo");
    MakeFriends(*anna, annaId, *ben, benId);
    MakeFriends(*cleo, cleoId, *ben, benId);

    for (int level = 0; level < 20; ++level)
        EXPECT_EQ(Taunt(*anna, benId, fmt::format("made-up-{}", level)), "not-found");
    EXPECT_THAT(Parcels(*ben, benId), ElementsAre());

    for (const char* level : {"level1", "level2", "level3", "level4", "level5", "level5"})
        EXPECT_EQ(Taunt(*anna, benId, level), "SENT") << level;
    const std::string fromAnna = "taunt_" + annaId + "_level";
    EXPECT_THAT(Parcels(*ben, benId), ElementsAre(fromAnna + "3", fromAnna + "4", fromAnna + "5"))
        << "each taunt again on a level replaces the one before, and the oldest make room";

    const std::string fromCleo = "taunt_" + cleoId + "_level";
    EXPECT_EQ(Taunt(*cleo, benId, "level1"), "SENT");
    EXPECT_EQ(Taunt(*cleo, benId, "level2"), "SENT");
    EXPECT_EQ(Taunt(*cleo, benId, "level3"), "resource-exhausted") << "the mailbox is full";
    EXPECT_EQ(Taunt(*anna, benId, "level1"), "SENT") << "a sender still replaces their own";

    // A week later the taunts have expired, and go to make room.
    now += 8 * kDay;
    SignInAgain(*ben, "device-ben");
    SignInAgain(*cleo, "device-cleo");
    EXPECT_EQ(Taunt(*cleo, benId, "level3"), "SENT");
    EXPECT_THAT(Parcels(*ben, benId), ElementsAre(fromCleo + "3"));
    const Json accepted =
        ben->Call("Parcels-AcceptParcels", Json::Object{{"parcels", Json::Array{fromCleo + "3"}}});
    EXPECT_EQ(accepted["value"]["acceptedParcels"], Json(Json::Array{fromCleo + "3"}));
}

TEST_F(HoardingPlayers, UploadsKeepToADailyQuotaAndToTheUploadersOwnFolder) {
    Serve({.uploadsPerDay = 3, .uploadBytesPerDay = 10'000});
    auto anna = Game(1);
    auto ben = Game(2);
    const std::string annaId = anna->BecomePlayer("device-anna");
    const std::string benId = ben->BecomePlayer("device-ben");

    // Where the game puts its logs, and the uploader's own folder.
    EXPECT_TRUE(Upload(*anna, "player_logs/8f0c4c1e.zip", 4000).Contains("value"));
    EXPECT_TRUE(Upload(*anna, "player_logs/" + annaId + "/one.zip", 100).Contains("value"));
    const Json intruding = Upload(*anna, "player_logs/" + benId + "/planted.zip", 100);
    EXPECT_EQ(intruding["error"]["code"], "permission-denied");

    EXPECT_EQ(Upload(*anna, "player_logs/large.zip", 6000)["error"]["code"], "resource-exhausted")
        << "past the day's bytes";
    EXPECT_TRUE(Upload(*anna, "player_logs/small.zip", 100).Contains("value"));
    int refused = 0;
    for (int flood = 0; flood < 20; ++flood) {
        const Json reply = Upload(*anna, fmt::format("player_logs/flood-{}.zip", flood), 100);
        if (reply["error"]["code"] == Json("resource-exhausted")) ++refused;
    }
    EXPECT_EQ(refused, 20) << "past the day's files";
    EXPECT_TRUE(Upload(*ben, "player_logs/" + benId + "/own.zip", 100).Contains("value"))
        << "another player's quota is their own";

    now += kDay;
    SignInAgain(*anna, "device-anna");
    EXPECT_TRUE(Upload(*anna, "player_logs/tomorrow.zip", 100).Contains("value"));
}

TEST(ServiceLimitSettings, EachLimitIsASettingAndANonsenseValueIsNamed) {
    EXPECT_EQ(ServiceLimits::FromSettings().recordBytes, ServiceLimits{}.recordBytes);
    ::setenv("VARELON_MAX_MAILBOX_PARCELS", "7", 1);
    ::setenv("VARELON_MAX_UPLOAD_BYTES_PER_DAY", "4096", 1);
    const ServiceLimits limits = ServiceLimits::FromSettings();
    EXPECT_EQ(limits.mailboxParcels, 7u);
    EXPECT_EQ(limits.uploadBytesPerDay, 4096);
    EXPECT_EQ(limits.tauntsPerSender, ServiceLimits{}.tauntsPerSender);
    ::setenv("VARELON_SCORE_CAP_FACTOR", "4", 1);
    ::setenv("VARELON_HEART_RESTORE_GAP_MS", "2000", 1);
    EXPECT_EQ(ServiceLimits::FromSettings().scoreCapFactor, 4);
    EXPECT_EQ(ServiceLimits::FromSettings().heartRestoreGapMs, 2000);
    ::unsetenv("VARELON_SCORE_CAP_FACTOR");
    ::unsetenv("VARELON_HEART_RESTORE_GAP_MS");

    for (const char* nonsense : {"many", "-3", "0", "12kB"}) {
        ::setenv("VARELON_MAX_MAILBOX_PARCELS", nonsense, 1);
        try {
            ServiceLimits::FromSettings();
            ADD_FAILURE() << nonsense << " was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("VARELON_MAX_MAILBOX_PARCELS")) << nonsense;
        }
    }
    ::unsetenv("VARELON_MAX_MAILBOX_PARCELS");
    ::unsetenv("VARELON_MAX_UPLOAD_BYTES_PER_DAY");
}

} // namespace
} // namespace varelon::server
