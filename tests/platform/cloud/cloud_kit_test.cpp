/*
 * Drives a CloudApp against a transport that records each request and stays silent until the test
 * answers. Replies are matched to requests by id, so a test can hold one back, refuse it or let it
 * arrive late. Most of the tests deal with the token: when it is renewed, which requests wait for
 * that, and what a sign-out does to a renewal under way. The others cover listeners, refused calls
 * and the phone's sign-in plugins, which must fail here.
 */
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/sign_in_plugins.h"
#include "platform/engine/clock.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

/// Keeps what the kit sends, and answers only when the test says so.
class ScriptedTransport final : public ICloudTransport {
public:
    // Lives apart from the transport, because the app takes ownership of that one while the test
    // must still read the requests and call the receiver.
    struct Shared {
        std::vector<Json> sent;
        Receiver receiver;
    };

    explicit ScriptedTransport(std::shared_ptr<Shared> shared) : shared(std::move(shared)) {}

    void SetReceiver(Receiver receiver) override {
        shared->receiver = std::move(receiver);
    }

    void Send(Json request) override {
        shared->sent.push_back(std::move(request));
    }

private:
    std::shared_ptr<Shared> shared;
};

class CloudKit : public EngineTest {
public:
    CloudKit() : app(CloudOptions{"test", folder / "kit"}, std::make_unique<ScriptedTransport>(wire)) {}

    Json Sent(std::size_t index) const {
        // An index past the end gives an empty value, so a request that never left fails an
        // expectation instead of reading outside the list.
        return index < wire->sent.size() ? wire->sent[index] : Json();
    }

    void Answer(std::size_t index, Json value) {
        // The reply carries the id of the request it belongs to, and goes to the kit directly,
        // within this call.
        wire->receiver(Json::Object{{"reply", Sent(index)["id"]}, {"value", std::move(value)}});
    }

    static Json SignInReply(const char* token, double expiresIn) {
        return Json::Object{{"user", Json::Object{{"uid", "u1"}}},
                            {"idToken", token},
                            {"expiresIn", expiresIn},
                            {"refreshToken", "refresh-1"}};
    }

    // Must stay above app: members are built in this order, and the app's transport is given this
    // pointer.
    std::shared_ptr<ScriptedTransport::Shared> wire = std::make_shared<ScriptedTransport::Shared>();
    CloudApp app;
};

TEST_F(CloudKit, RequestsMadeWhileTheTokenIsRenewedLeaveAfterItInTheirOrderWithTheNewToken) {
    auto signIn = app.Auth().SignInAnonymously();
    Answer(0, SignInReply("old", 3600));
    // The reply has arrived, but the task is only looked at after a step of the engine.
    Step();
    ASSERT_TRUE(signIn.Succeeded());
    // Uses up the whole 3600 seconds that the first token was given.
    StepSeconds(3600);

    auto first = app.Functions().Call("A", Json::Object{});
    auto second = app.Database().Reference("wallet/u1").Set(1);
    // Request 0 was the sign-in and request 1 is the renewal. The call and the write are both held
    // back.
    ASSERT_EQ(wire->sent.size(), 2U) << "only the renewal has left";
    EXPECT_EQ(Sent(1)["op"], Json("auth.refresh"));
    EXPECT_EQ(Sent(1)["refreshToken"], Json("refresh-1"));

    Answer(1, SignInReply("new", 3600));
    // The answer alone releases both held requests, without a step, as numbers 2 and 3.
    ASSERT_EQ(wire->sent.size(), 4U);
    EXPECT_EQ(Sent(2)["name"], Json("A"));
    EXPECT_EQ(Sent(3)["op"], Json("db.set"));
    EXPECT_EQ(Sent(2)["token"], Json("new"));
    EXPECT_EQ(Sent(3)["token"], Json("new"));
    EXPECT_EQ(Sent(2)["secret"], Sent(0)["secret"]) << "every request proves the same install";
}

TEST_F(CloudKit, ATokenThatOutlivedItsHourInASleepingComputerIsRenewedBeforeTheNextCall) {
    auto signIn = app.Auth().SignInAnonymously();
    Answer(0, SignInReply("old", 3600));
    Step();
    ASSERT_TRUE(signIn.Succeeded());

    // While the computer sleeps the game's running time stands still, but the wall clock, and the
    // backend's with it, goes on.
    Clock::ShiftUtc(std::chrono::hours(1));
    Step();
    auto call = app.Functions().Call("Hearts-UpdateHearts", Json::Object{});
    // The engine has hardly run since the sign-in, so only the shifted wall clock can have told
    // the kit that the token lapsed.
    ASSERT_EQ(wire->sent.size(), 2U);
    EXPECT_EQ(Sent(1)["op"], Json("auth.refresh"));

    Answer(1, SignInReply("new", 3600));
    ASSERT_EQ(wire->sent.size(), 3U);
    EXPECT_EQ(Sent(2)["token"], Json("new"));
}

TEST_F(CloudKit, AWriteWhoseTokenLapsedOnItsWayIsSentAgainRenewedWhileARefusalOfAFreshOneStands) {
    auto signIn = app.Auth().SignInAnonymously();
    Answer(0, SignInReply("old", 3600));
    Step();
    ASSERT_TRUE(signIn.Succeeded());

    // Refused with the token that is still held: the write is not the player's to make.
    auto foreign = app.Database().Reference("wallet/u2").Set(1);
    wire->receiver(Json::Object{{"reply", Sent(1)["id"]},
                                {"error", Json::Object{{"code", "permission-denied"}, {"message", "No."}}}});
    Step();
    EXPECT_THROW(foreign.Result(), CloudError);
    // A renewal could not help here, since the token was still good when the refusal came.
    ASSERT_EQ(wire->sent.size(), 2U) << "nothing is sent again";

    // The clock moves on a day and more before the backend reads the write, and takes its bearer for nobody.
    auto own = app.Database().Reference("tutorialdata/u1").Set(Json::Object{{"welcome", 1}});
    // The write leaves at once with the old token, which has not lapsed yet.
    EXPECT_EQ(Sent(2)["token"], Json("old"));
    // 38 hours are well beyond the token's 3600 seconds. The same refusal code as above now leads
    // to a renewal, because the token has lapsed by the time it arrives.
    Clock::ShiftUtc(std::chrono::hours(38));
    wire->receiver(Json::Object{
        {"reply", Sent(2)["id"]},
        {"error", Json::Object{{"code", "permission-denied"}, {"message", "This player may not write."}}}});
    ASSERT_EQ(wire->sent.size(), 4U);
    EXPECT_EQ(Sent(3)["op"], Json("auth.refresh"));

    Answer(3, SignInReply("new", 3600));
    ASSERT_EQ(wire->sent.size(), 5U);
    // The same write goes out a second time, and its task succeeds only through the reply to this
    // one.
    EXPECT_EQ(Sent(4)["op"], Json("db.set"));
    EXPECT_EQ(Sent(4)["path"], Json("tutorialdata/u1"));
    EXPECT_EQ(Sent(4)["token"], Json("new"));
    Answer(4, Json::Object{});
    Step();
    EXPECT_TRUE(own.Succeeded());
}

TEST_F(CloudKit, ASignOutDuringARenewalStays) {
    auto signIn = app.Auth().SignInAnonymously();
    Answer(0, SignInReply("old", 3600));
    Step();
    // Asks for a renewal although the token is still fresh, so that request 1 is under way when
    // the player signs out.
    auto token = app.Auth().GetIdToken(true);
    app.Auth().SignOut();
    // The late answer holds a valid user and token. Taking it would sign the player in again and
    // bring back the stored user file.
    Answer(1, SignInReply("new", 3600));
    Step();

    EXPECT_FALSE(app.Auth().CurrentUser());
    EXPECT_FALSE(std::filesystem::exists(folder / "kit" / "user.json"));
    // Whoever waited for the token gets an error, rather than a token of a user who has left.
    EXPECT_EQ(token.Status(), TaskStatus::Faulted);
    EXPECT_THROW(token.Result(), CloudError);
}

TEST_F(CloudKit, ADetachedListenerHearsNothingMoreAndItsDetachIsSent) {
    int heard = 0;
    auto listener = app.Database().Reference("client").ListenToValue({owner, [&] { ++heard; }});
    // The kit picks the listener's id itself. Events must carry it to reach the callback.
    const Json attach = Sent(0);
    wire->receiver(Json::Object{{"event", "value"}, {"listener", attach["listener"]}, {"value", 1}});
    listener.Reset();
    // This event was still on its way when the listener was detached, so the count must stay at 1.
    wire->receiver(Json::Object{{"event", "value"}, {"listener", attach["listener"]}, {"value", 2}});

    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Sent(1)["op"], Json("db.unlisten"));
    EXPECT_EQ(Sent(1)["listener"], attach["listener"]);
}

TEST_F(CloudKit, ARefusalFailsTheTaskWithTheBackendsCodeAndMessage) {
    auto call = app.Functions().Call("Levels-ReportScore", Json::Object{});
    wire->receiver(Json::Object{
        {"reply", Sent(0)["id"]},
        {"error", Json::Object{{"code", "invalid-argument"}, {"message", "\"score\" must be a number."}}}});
    Step();

    ASSERT_EQ(call.Status(), TaskStatus::Faulted);
    try {
        call.Result();
    } catch (const FunctionError& error) {
        // The code's name in the reply comes back as the enum value, and the message arrives
        // unchanged.
        EXPECT_EQ(error.Kind(), CloudErrorCode::InvalidArgument);
        EXPECT_STREQ(error.what(), "\"score\" must be a number.");
    }
}

TEST_F(CloudKit, ThePhonesSignInPluginsAreNotAvailableHere) {
    auto platform = PlatformAccountPlugin::SignIn();
    auto apple = AppleSignInPlugin::SignIn();
    std::optional<SocialLoginResult> social;
    SocialNetworkPlugin::Login({"public_profile"},
                               {owner, [&](const SocialLoginResult& result) { social = result; }});
    // Even a certain failure comes later and not within the call, so callers can rely on one order
    // of events.
    EXPECT_FALSE(platform.IsDone());
    EXPECT_FALSE(social);
    Step(2);

    EXPECT_EQ(platform.Status(), TaskStatus::Faulted);
    EXPECT_EQ(apple.Status(), TaskStatus::Faulted);
    EXPECT_THAT([&] { platform.Result(); },
                testing::ThrowsMessage<CloudError>(testing::StrEq(kNotAvailableHere)));
    EXPECT_THAT([&] { apple.Result(); }, testing::Throws<CloudError>());
    ASSERT_TRUE(social);
    EXPECT_EQ(social->error, kNotAvailableHere);
    EXPECT_FALSE(SocialNetworkPlugin::IsInitialized());
}

} // namespace
} // namespace varelon
