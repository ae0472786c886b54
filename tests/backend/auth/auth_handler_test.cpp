/*
 * Tests the sign-in handler by what it announces on the message bus. A test sets an outcome or an
 * exception on the scripted service, calls the handler and steps frames instead of awaiting the
 * operation. It then reads the recorded successes and failures, which grow over the whole test,
 * and the error log, which is emptied each time its errors are taken.
 */
#include "backend/auth/auth_handler.h"
#include "content/localization/localizer.h"
#include "core/bus_test.h"
#include "core/notifications/notification_contents.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace varelon {
namespace {

using testing::ElementsAre;

/// Every operation answers with the outcome that the test set, in a later frame.
class ScriptedAuthService final : public Owner, public IAuthService {
public:
    // Offers two ways to fail: an exception in raise faults the task itself, while outcome can
    // hold a failed result inside a task that completes. If raise is set, outcome is ignored.
    Task<UserResult> Answer() {
        TaskSource<UserResult> source;
        const auto task = source.GetTask();
        if (raise) {
            source.SetFault(raise);
        } else {
            source.SetResult(outcome);
        }
        return Later(task);
    }

    // Waits a frame before passing on the finished task, so the value or the fault reaches the
    // handler only after it has been suspended. The task is taken by value so that it lives in the
    // coroutine across that wait.
    Task<UserResult> Later(Task<UserResult> task) {
        co_await NextFrame();
        co_return co_await task;
    }

    // Always signed in, which is what sends an email login down the linking path.
    bool IsAuthenticated() const override {
        return true;
    }
    void SignOut() override {
        ++signOuts;
    }
    // Follows raise like the sign-in operations, but its task is already finished when it is
    // returned.
    Task<> DeleteData() override {
        TaskSource<> source;
        if (raise) {
            source.SetFault(raise);
        } else {
            source.SetResult();
        }
        return source.GetTask();
    }
    Task<> AuthenticateAnonymous() override {
        return {};
    }
    Task<UserResult> RefreshUser(std::string, std::string) override {
        return Answer();
    }
    Task<Result<PlayerID>> RefreshPlayer() override {
        TaskSource<Result<PlayerID>> source;
        if (raise) {
            source.SetFault(raise);
        } else {
            source.SetResult(PlayerID{.pid = "p1"});
        }
        return source.GetTask();
    }
    Task<UserResult> AuthenticateDevice(std::string) override {
        return Answer();
    }
    Task<Result<PlayerData>> CreatePlayerAccount(CloudUser, PlayerCreationParams) override {
        return {};
    }
    Task<UserResult> CreateNewPlayer(std::string, PlayerCreationParams) override {
        return Answer();
    }
    // Counted because LinkEmail and LoginUser give the same answer and could not be told apart by
    // the messages.
    Task<UserResult> LinkEmail(std::string, std::string) override {
        ++links;
        return Answer();
    }
    Task<UserResult> LinkFacebook(std::string) override {
        return Answer();
    }
    Task<UserResult> LoginUser(std::string, std::string) override {
        return Answer();
    }
    Task<UserResult> LoginFacebook(std::string) override {
        return Answer();
    }
    Task<UserResult> LoginGoogle(std::string, std::string) override {
        return Answer();
    }
    Task<UserResult> LoginApple(std::string, std::string) override {
        return Answer();
    }
    Task<UserResult> AppleLogin() override {
        return Answer();
    }

    // By default a sign-in completes as a success that holds no user, which the handler has to
    // treat as a failure.
    UserResult outcome{std::optional<CloudUser>()};
    std::exception_ptr raise;
    int signOuts = 0;
    int links = 0;
};

class SignInHandler : public BusTest {
public:
    ScriptedAuthService service;
    // Declared before the handler, whose lazy localizer is built from it.
    Container services{"Handler"};
    AuthHandler handler{service, Lazy<Localizer>(services)};
    // References to lists that fill as messages are delivered, so they are read after stepping.
    const std::vector<User>& successes = Record<MessageID::UserLoginSuccess>();
    const std::vector<std::exception_ptr>& failures = Record<MessageID::UserLoginFailure>();
};

TEST_F(SignInHandler, ASignedInUserIsAnnouncedWithItsProfile) {
    service.outcome = UserResult(std::optional(CloudUser{.uid = "u1",
                                                         .displayName = "Ann",
                                                         .email = "ann@example.org",
                                                         .photoUrl = "https://x/a.png",
                                                         .lastSignInTime = 86'400'000,
                                                         .creationTime = 0}));
    handler.CreateNewAccount("u1", PlayerCreationParams("Ann"));
    // Three frames cover the service's delay of one frame and the delivery of the announcement.
    Step(3);

    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0].userID, "u1");
    EXPECT_EQ(successes[0].userName, "Ann");
    EXPECT_EQ(successes[0].userPhoto, "https://x/a.png");
    // The service reports milliseconds: 86,400,000 of them are one day after the epoch. A creation
    // time of 0 must still give a date that differs from a default DateTime.
    EXPECT_EQ(successes[0].lastSeen, kUnixEpoch + std::chrono::days(1));
    EXPECT_NE(successes[0].created, DateTime{});
    EXPECT_EQ(handler.LoggedInPlayer(), successes[0]);
    EXPECT_TRUE(failures.empty());
    // The address belongs to the profile but must not show up in the log.
    EXPECT_EQ(log.Count("ann@example.org"), 0);
}

TEST_F(SignInHandler, EveryWayASignInCanEndBadlyIsAnnouncedAsAFailure) {
    struct Case {
        const char* name;
        UserResult outcome;
        bool raised;
    };
    const auto refused = std::make_exception_ptr(std::runtime_error("refused"));
    const Case cases[] = {
        {"an unsuccessful result", UserResult(refused), false},
        {"a success that holds nobody", UserResult(std::optional<CloudUser>()), false},
        {"a failure raised by a server call", UserResult(std::optional<CloudUser>()), true},
    };
    std::size_t expected = 0;
    for (const Case& tried : cases) {
        service.outcome = tried.outcome;
        // Setting the exception to null matters as much as setting it, since the service is shared
        // by all cases.
        service.raise = tried.raised ? refused : nullptr;
        handler.RefreshUser("u", "p");
        Step(3);
        // The failures are never cleared, so the expected count rises by one with each case. The
        // logged errors are taken each time, so one is expected per case.
        EXPECT_EQ(failures.size(), ++expected) << tried.name;
        EXPECT_TRUE(successes.empty()) << tried.name;
        EXPECT_EQ(log.TakeErrors().size(), 1u) << tried.name;
    }
}

TEST_F(SignInHandler, AnEmailLoginLinksToTheUserWhoIsSignedIn) {
    service.outcome = UserResult(std::optional(CloudUser{.uid = "u1"}));
    handler.LoginAsUser("ann@example.org", "secret");
    Step(3);
    // The user counts as signed in, so the login has to arrive as a link and still be announced as
    // a success.
    EXPECT_EQ(service.links, 1);
    EXPECT_EQ(successes.size(), 1u);
}

TEST_F(SignInHandler, RefreshingThePlayerAnnouncesNoLoginButAFailureRaisedOnTheWay) {
    handler.RefreshPlayer();
    Step(3);
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(failures.empty());

    // The same call now faults, and this is announced as a login failure although a successful
    // refresh announces nothing.
    service.raise = std::make_exception_ptr(std::runtime_error("offline"));
    handler.RefreshPlayer();
    Step(3);
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(log.TakeErrors().size(), 1u);
}

TEST_F(SignInHandler, OnlyADeletionThatSucceededIsAnnouncedAsDone) {
    const auto& deleted = Record<MessageID::PlayerDeleted>();
    const auto& notices = Record<MessageID::PresentNotification>();
    handler.DeleteAccount();
    Step(2);
    EXPECT_THAT(deleted, ElementsAre(true));

    service.raise = std::make_exception_ptr(std::runtime_error("offline"));
    handler.DeleteAccount();
    Step(2);
    // The one entry is left from the first deletion; the failed one adds none and presents a
    // notification instead. As there is a single notice in all, the successful deletion presented
    // none.
    EXPECT_EQ(deleted.size(), 1u);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].messageHeader, "$Notification_Delete_Header");
    EXPECT_EQ(log.TakeErrors().size(), 1u);
}

} // namespace
} // namespace varelon
