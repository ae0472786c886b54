/*
 * Starts sign-ins on the authentication service and tells the game through MessageCenter how they
 * ended. The login methods pass their task to AnnounceLogin, which waits for it and then either
 * stores the user and queues UserLoginSuccess or hands the reason to Fail. RefreshPlayer and
 * Delete wait for their own tasks, because a refresh announces no login and a deletion has its own
 * message and notice. All three wait on Finished() and then look at the status, so that a raised
 * failure can be reported here.
 */
#include "backend/auth/auth_handler.h"

#include "backend/results/api_extensions.h"
#include "backend/services/backend_notice.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/library/log.h"

#include <stdexcept>

namespace varelon {

namespace {

// Gives UserLoginFailure a reason to carry when a sign-in reports success yet holds no user.
class NobodySignedIn : public std::runtime_error {
public:
    NobodySignedIn() : std::runtime_error("The sign-in ended without a user.") {}
};

// Zero stands for a time that was not given: 0 yields Clock::UtcNow(), while 1 already goes
// through ToDateTime.
DateTime TimeOrNow(std::int64_t milliseconds) {
    return milliseconds == 0 ? Clock::UtcNow() : API::Extensions::ToDateTime(milliseconds);
}

} // namespace

AuthHandler::AuthHandler(IAuthService& authService, Lazy<Localizer> localizer)
    : authService(authService), localizer(localizer) {}

// The clock is read separately for each missing time, so with both absent lastSeen and created can
// differ slightly.
User AuthHandler::ToUser(const CloudUser& user) {
    return {
        .userID = user.uid,
        .userName = user.displayName,
        .userPhoto = user.photoUrl,
        .email = user.email,
        .lastSeen = TimeOrNow(user.lastSignInTime),
        .created = TimeOrNow(user.creationTime),
    };
}

// A failure may arrive without an exception; TaskCancelled fills the gap, so the log and the
// message get a non-null one.
void AuthHandler::Fail(std::exception_ptr failure) {
    if (!failure) failure = std::make_exception_ptr(TaskCancelled());
    Log::Exception(failure, "AuthHandler");
    MessageCenter::QueueMessage<MessageID::UserLoginFailure>(failure);
}

Task<> AuthHandler::AnnounceLogin(Task<UserResult> signIn) {
    co_await signIn.Finished();
    // A failure raised on the way is a failed sign-in too: the player must not be left waiting on it.
    if (signIn.Status() != TaskStatus::Succeeded) co_return Fail(signIn.Fault());

    // The result is read only once the status says Succeeded, and Value is dereferenced only after
    // the empty case has left through Fail.
    const UserResult outcome = signIn.Result();
    if (!outcome.success) co_return Fail(outcome.exception);
    if (!outcome.Value) co_return Fail(std::make_exception_ptr(NobodySignedIn()));

    // Stored before the message is queued, so a listener that asks LoggedInPlayer() finds the user
    // just announced. A failed sign-in leaves the former user in place.
    loggedInPlayer = ToUser(*outcome.Value);
    MessageCenter::QueueMessage<MessageID::UserLoginSuccess>(loggedInPlayer);
}

void AuthHandler::SignOut() {
    authService.SignOut();
}

Task<> AuthHandler::CreateNewAccount(std::string userID, PlayerCreationParams creationParams) {
    return AnnounceLogin(authService.CreateNewPlayer(std::move(userID), std::move(creationParams)));
}

Task<> AuthHandler::LoginAsDevice(std::string userID) {
    return AnnounceLogin(authService.AuthenticateDevice(std::move(userID)));
}

Task<> AuthHandler::LoginAsFacebook(std::string facebookToken) {
    return AnnounceLogin(authService.LoginFacebook(std::move(facebookToken)));
}

Task<> AuthHandler::LoginAsGoogle(std::string idToken, std::string accessToken) {
    return AnnounceLogin(authService.LoginGoogle(std::move(idToken), std::move(accessToken)));
}

// This links instead of logging in: with LinkEmail no other player's records are opened, yet the
// outcome is announced like a login.
Task<> AuthHandler::LoginAsUser(std::string username, std::string password) {
    return AnnounceLogin(authService.LinkEmail(std::move(username), std::move(password)));
}

Task<> AuthHandler::LoginAsApple(std::string idToken, std::string nonce) {
    return AnnounceLogin(authService.LoginApple(std::move(idToken), std::move(nonce)));
}

Task<> AuthHandler::RefreshUser(std::string uid, std::string pid) {
    return AnnounceLogin(authService.RefreshUser(std::move(uid), std::move(pid)));
}

Task<> AuthHandler::RefreshPlayer() {
    Task<Result<PlayerID>> refresh = authService.RefreshPlayer();
    co_await refresh.Finished();
    // Its outcome is not announced, but a failure raised on the way is: the player waits on this one too.
    if (refresh.Status() != TaskStatus::Succeeded) Fail(refresh.Fault());
}

Task<> AuthHandler::AppleLogin() {
    return AnnounceLogin(authService.AppleLogin());
}

void AuthHandler::DeleteAccount() {
    // Nothing waits on the returned task, so Delete has to report both outcomes itself.
    Delete();
}

Task<> AuthHandler::Delete() {
    Task<> deletion = authService.DeleteData();
    co_await deletion.Finished();
    if (deletion.Succeeded()) {
        MessageCenter::QueueMessage<MessageID::PlayerDeleted>(true);
        co_return;
    }

    // The account is still there: say so, rather than leave the player thinking it is gone.
    Log::Exception(deletion.Fault(), "AuthHandler::DeleteAccount");
    PresentBackendNotice(localizer, "$Notification_Delete_Header", "$Notification_Delete_Description");
}

} // namespace varelon
