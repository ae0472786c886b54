#include "server/functions/functions_test.h"

namespace varelon::server {
namespace {

class UtilityFunctions : public FunctionsTest {};

TEST_F(UtilityFunctions, TimeAndVersionNeedNoSignIn) {
    EXPECT_EQ(Call(Device{}, "Utility-GetTime").value["time"], now);
    EXPECT_EQ(Call(Device{}, "Utility-GetVersion").value["currentVersion"]["minor"], 2);
}

TEST_F(UtilityFunctions, SupportMailNeedsAnAddressThatCannotAddHeaders) {
    const std::pair<const char*, std::string> cases[] = {
        {"player@example.com", ""},
        {"player@example.com\r\nBcc: all@example.com", "invalid-argument"},
        {"no address", "invalid-argument"},
        {"a@b@example.com", "invalid-argument"},
    };
    for (const auto& [address, code] : cases) {
        const Answer sent = Call(Device{}, "Support-SendSupportMail",
                                 Json::Object{{"replyTo", address}, {"body", "My hearts are gone.\nHelp!"}});
        EXPECT_EQ(sent.error, code) << address;
    }
}

TEST_F(UtilityFunctions, APictureComesOnlyFromAPublicAddressAndItsNameIsNoPath) {
    const std::pair<Json, std::string> cases[] = {
        {Json::Object{{"url", "http://127.0.0.1/me.png"}, {"hash", "AbCd12"}}, "unavailable"},
        {Json::Object{{"url", "file:///etc/passwd"}, {"hash", "AbCd12"}}, "invalid-argument"},
        {Json::Object{{"url", "https://example.com/me.png"}, {"hash", "../../data"}}, "invalid-argument"},
        {Json::Object{{"hash", "AbCd12"}}, "invalid-argument"},
    };
    for (const auto& [arguments, code] : cases) {
        EXPECT_EQ(Call(Device{}, "Image-ConvertImageFromURL", arguments).error, code) << arguments.ToString();
    }
}

TEST_F(UtilityFunctions, EveryPlayerFunctionRefusesACallerWhoIsNotSignedIn) {
    for (const char* name :
         {"Player-CreateNewPlayer", "Player-Login", "Hearts-ConsumeHeart", "Levels-ReportScore",
          "Levels-GetLeaderboard", "Parcels-AcceptParcels", "Store-PurchaseWithCurrency", "Ads-GetAdRewards",
          "Player-AddFriendByCode", "Player-SendTaunt"}) {
        EXPECT_EQ(Call(Device{}, name).error, "unauthenticated") << name;
    }
}

} // namespace
} // namespace varelon::server
