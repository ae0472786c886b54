#include "server/functions/functions_test.h"
#include "server/http_server.h"
#include "server/wire_client.h"

#include <gmock/gmock.h>

namespace varelon::server {
namespace {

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

TEST(ServiceLimitSettings, EachLimitIsASettingAndANonsenseValueIsNamed) {
    EXPECT_EQ(ServiceLimits::FromSettings().recordBytes, ServiceLimits{}.recordBytes);
    ::setenv("VARELON_MAX_MAILBOX_PARCELS", "7", 1);
    ::setenv("VARELON_MAX_UPLOAD_BYTES_PER_DAY", "4096", 1);
    const ServiceLimits limits = ServiceLimits::FromSettings();
    EXPECT_EQ(limits.mailboxParcels, 7u);
    EXPECT_EQ(limits.uploadBytesPerDay, 4096);
    EXPECT_EQ(limits.tauntsPerSender, ServiceLimits{}.tauntsPerSender);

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
