/*
 * Covers plain requests through CloudRestService and sign-in plugins that cannot answer. A request
 * goes either over a replaced network, which notes the address and returns a prepared answer, or
 * to the functions of the backend in the same process. Both ways end in a Result, whose success
 * flag must be read apart from a fault of the task. The plugin test listens for login messages
 * while two helpers try to sign in.
 */
#include "backend/auth/sign_in_helpers.h"
#include "backend/records/backend_records.h"
#include "backend/services/rest_service.h"
#include "core/bus_test.h"
#include "platform/engine/web/web_request.h"
#include "server/backend_fixture.h"
#include "server/functions/server_functions.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PlainRequests : public BackendTest {
public:
    PlainRequests() {
        // Set before Start, so that the functions are known by the time the backend runs.
        extraFunctions = [](server::FunctionRegistry& registry) {
            server::RegisterServerFunctions(registry);
        };
        Start();
        service.emplace(app->Functions(), "https://functions.example/");
        local.emplace(app->Functions(), "");
        // The answer is read when a request arrives, so a test sets it before calling Get.
        ReplaceNetwork([this](const HttpRequest& request) {
            asked.push_back(request.url);
            return answer;
        });
    }

    // Both services are reached through the same interface, so the two routes differ in nothing
    // but the object chosen here.
    template <class T>
    Task<Result<T>> Get(std::string path, bool inProcess = false) {
        IRestService& rest = inProcess ? *local : *service;
        return rest.Get<T>(std::move(path));
    }

    std::optional<CloudRestService> service;
    std::optional<CloudRestService> local;
    HttpResponse answer;
    std::vector<std::string> asked;
};

TEST_F(PlainRequests, AnAnswerIsReadAsTheRecordAndAFailureStatusIsAFailedResult) {
    answer =
        HttpResponse::Answer(200, ToBytes(R"({"currentVersion":{"major":1,"minor":4},"minVersion":{}})"));
    const auto version = Get<ClientVersion>("Utility-GetVersion");
    ASSERT_TRUE(StepUntil([&] { return version.IsDone(); }));
    // Base address and path are joined as they stand; the slash comes from the base.
    EXPECT_THAT(asked, ElementsAre("https://functions.example/Utility-GetVersion"));
    ASSERT_TRUE(version.Result().success);
    EXPECT_EQ(version.Result().Value.currentVersion.minor, 4);

    // The task itself succeeds here. The failure lies in the result, with the body of the answer
    // as its message.
    answer = HttpResponse::Answer(503, ToBytes("down for a moment"));
    const auto refused = Get<ClientVersion>("Utility-GetVersion");
    ASSERT_TRUE(StepUntil([&] { return refused.IsDone(); }));
    EXPECT_FALSE(refused.Result().success);
    EXPECT_EQ(MessageOf(refused.Result().exception), "down for a moment");

    // A good status with a body that is no JSON faults the task instead, so a caller has to reckon
    // with both kinds of failure.
    answer = HttpResponse::Answer(200, ToBytes("<html>"));
    const auto garbled = Get<ClientVersion>("Utility-GetVersion");
    ASSERT_TRUE(StepUntil([&] { return garbled.IsDone(); }));
    EXPECT_TRUE(garbled.Fault());
}

TEST_F(PlainRequests, ABackendInThisProcessAnswersTheSameRequestWithoutASignIn) {
    const auto version = Get<ClientVersion>("Utility-GetVersion", true);
    ASSERT_TRUE(StepUntil([&] { return version.IsDone(); }));
    EXPECT_TRUE(version.Result().success);
    // Nothing went over the network, which shows that the request was answered inside the process.
    EXPECT_TRUE(asked.empty());

    // There a function's refusal is what a failure status is over HTTP.
    const auto refused = Get<ClientVersion>("Utility-NoSuchFunction", true);
    ASSERT_TRUE(StepUntil([&] { return refused.IsDone(); }));
    EXPECT_FALSE(refused.Result().success);
}

using SignInPlugins = BusTest;

TEST_F(SignInPlugins, APluginThatCannotAnswerEndsTheSignInAsAFailure) {
    const auto& failures = Record<MessageID::UserLoginFailure>();
    const auto& tokens = Record<MessageID::GoogleSignIn>();
    Node& node = AddNode();
    const auto& social = node.Add<SocialNetworkHelper>();
    auto& platform = node.Add<PlatformAccountHelper>("client-id");
    EXPECT_TRUE(platform.IsReady());
    EXPECT_EQ(platform.Configuration().webClientId, "client-id");

    int called = 0;
    social.Login({owner, [&called] { ++called; }});
    const auto signIn = platform.SignIn();
    ASSERT_TRUE(StepUntil([&] { return signIn.IsDone(); }));
    // Two more steps let a late callback or a late message arrive before they are counted.
    Step(2);

    EXPECT_EQ(called, 0);
    EXPECT_FALSE(signIn.Result());
    // A token message is sent in spite of the failure, with an empty text in it.
    EXPECT_THAT(tokens, ElementsAre(""));
    // Two sign-ins were tried, and two failures are heard.
    EXPECT_EQ(failures.size(), 2u);
}

} // namespace
} // namespace varelon
