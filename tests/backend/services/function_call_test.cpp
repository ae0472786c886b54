/*
 * Checks how CloudAPIServiceBase turns a backend reply into a typed result. HeartsService hands a
 * function name and arguments to the base, ReplyingCaller notes them and returns a prepared JSON
 * value, and the base reads that value into Hearts. The reply must be set before the call, because
 * it is copied when the call is made. Tests step until the task is done before they look at its
 * result.
 */
#include "backend/services/cloud_api_service_base.h"
#include "core/bus_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

struct Hearts {
    int hearts = 0;
    std::string next;
};
// Lists the members by which a reply is matched to the record; both names are also the JSON keys.
BOOST_DESCRIBE_STRUCT(Hearts, (), (hearts, next))

/// Answers every call with the same reply, and remembers what was sent.
class ReplyingCaller final : public Owner, public IFunctionCaller {
public:
    // The task is complete when it is returned, so any waiting left is that of the service and not
    // of the backend.
    Task<Json> CallFunction(std::string messageName, CallArguments data, bool requireAuth) override {
        sent.push_back({std::move(messageName), Json(std::move(data)), requireAuth});
        TaskSource<Json> source;
        source.SetResult(reply);
        return source.GetTask();
    }

    Task<std::string> LoginToken() override {
        TaskSource<std::string> source;
        source.SetResult("token");
        return source.GetTask();
    }

    struct Sent {
        std::string name;
        Json data;
        bool requireAuth;
    };
    // Holds function calls in order. Asking for a login token leaves no entry, so Signed adds one
    // and not two.
    std::vector<Sent> sent;
    Json reply;
};

class HeartsService final : public CloudAPIServiceBase {
public:
    using CloudAPIServiceBase::CloudAPIServiceBase;

    Task<Result<Hearts>> Consume() {
        return Call<Hearts>("Hearts-ConsumeHeart");
    }

    Task<Result<Hearts>> Signed() {
        // The token goes into the arguments under "auth", which is why the call itself is then
        // made without requiring a sign-in.
        CallArguments data = co_await AppendToken(CallArguments{{"level", "12"}});
        co_return co_await Call<Hearts>("Hearts-Signed", std::move(data), false);
    }
};

class FunctionCalls : public BusTest {
public:
    // Must stand before the service, which is built from it.
    ReplyingCaller caller;
    HeartsService service{caller};
};

TEST_F(FunctionCalls, AReplyBecomesTheRecordByItsMembers) {
    // The member "extra" has no place in Hearts and is passed over without an error.
    caller.reply = Json::Object{{"hearts", 4}, {"next", "soon"}, {"extra", true}};
    const auto answer = service.Consume();
    ASSERT_TRUE(StepUntil([&] { return answer.IsDone(); }));
    EXPECT_TRUE(answer.Result().success);
    EXPECT_EQ(answer.Result().Value.hearts, 4);
    EXPECT_EQ(answer.Result().Value.next, "soon");

    ASSERT_EQ(caller.sent.size(), 1u);
    EXPECT_EQ(caller.sent[0].name, "Hearts-ConsumeHeart");
    EXPECT_TRUE(caller.sent[0].requireAuth);
}

TEST_F(FunctionCalls, AReplyOfTheWrongShapeFailsTheCallWithOneLine) {
    // One reply is no object at all; the other is an object whose number is a text. Both fault the
    // task, rather than giving a result without success.
    for (const Json& reply : {Json(Json::Array{1, 2}), Json(Json::Object{{"hearts", "many"}})}) {
        caller.reply = reply;
        const auto answer = service.Consume();
        ASSERT_TRUE(StepUntil([&] { return answer.IsDone(); }));
        EXPECT_TRUE(answer.Fault()) << reply.ToString();
        EXPECT_THAT(log.TakeErrors(),
                    testing::ElementsAre(testing::StartsWith("[APIService] Exception Caught: ")))
            << reply.ToString();
    }
}

TEST_F(FunctionCalls, AServiceCanSignItsArgumentsItself) {
    caller.reply = Json::Object{{"hearts", 1}};
    const auto answer = service.Signed();
    ASSERT_TRUE(StepUntil([&] { return answer.IsDone(); }));
    ASSERT_EQ(caller.sent.size(), 1u);
    EXPECT_EQ(caller.sent[0].data, (Json::Object{{"level", "12"}, {"auth", "token"}}));
    EXPECT_FALSE(caller.sent[0].requireAuth);
}

TEST_F(FunctionCalls, WaitingForATaskThatNeverEndsGivesUpAfterTwentySeconds) {
    TaskSource<int> never;
    const auto wait = CloudServiceBase::WaitForTask(never.GetTask());
    // Brackets the limit: after 19.5 seconds the wait is still open, and after 20.5 it is
    // cancelled.
    StepSeconds(19.5);
    EXPECT_FALSE(wait.IsDone());
    StepSeconds(1);
    EXPECT_EQ(wait.Status(), TaskStatus::Cancelled);
}

} // namespace
} // namespace varelon
