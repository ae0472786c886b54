/*
 * Signs a user in to the cloud backend, finds the player who belongs to that user, opens the
 * player's records and then queues AccountReady. Device sign-ins first trade the device's id for a
 * custom token; credential and Apple sign-ins go through LoginExistingPlayer, which picks, links
 * or makes the player. The records are opened before the message is queued, since listeners take
 * it as the sign that they are ready. GetToken keeps currentToken and lastFetch up to date, and
 * SignOut clears both. Linking touches neither the token nor the records.
 */
#include "backend/auth/cloud_auth_service.h"

#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "platform/device/device_locale.h"
#include "platform/engine/clock.h"
#include "platform/library/encoding/guid.h"
#include "platform/library/log.h"

#include <chrono>
#include <stdexcept>

namespace varelon {

namespace {

// LoginExistingPlayer looks under this key for a player id saved on the device when the account
// has no active player.
constexpr std::string_view kSaveKeyPID = "account_pid";

/// A sign-in that reached the backend but found no player to play with.
class PlayerUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Prefers the reason that came with the failure and builds one from `what` when there is none. The
// result is never null, which std::rethrow_exception requires.
std::exception_ptr FailureOf(const std::exception_ptr& exception, std::string_view what) {
    return exception ? exception : std::make_exception_ptr(PlayerUnavailable(std::string(what)));
}

} // namespace

CloudAuthService::CloudAuthService(CloudAuth& auth, IAuthAPIService& authService,
                                   IPlayerAPIService& apiService, IDBService& dbService)
    : auth(auth), authService(authService), apiService(apiService), dbService(dbService) {}

std::optional<CloudUser> CloudAuthService::CurrentUser() const {
    return auth.CurrentUser();
}

bool CloudAuthService::IsAuthenticated() const {
    return !currentToken.empty();
}

// Without a user this is a logged no-op, not a failure, so a normal return does not prove that a
// token is held. A failed fetch does raise, and leaves currentToken as it was.
Task<> CloudAuthService::GetToken(bool forceRefresh) {
    if (!CurrentUser()) {
        Log::Warning("[Auth] Auth Service has no user. Ignoring token refresh.");
        co_return;
    }

    // Counted in minutes with fractions, so 90 seconds give 1.5. An unforced call within the limit
    // keeps the held token; a forced one skips the check.
    const auto sinceFetch = std::chrono::duration<double, std::ratio<60>>(Clock::UtcNow() - lastFetch);
    if (!forceRefresh && sinceFetch.count() < kAuthCacheExpirationMinutes) co_return;

    // Stamped before the fetch, so that calls made meanwhile keep the token that is held.
    lastFetch = Clock::UtcNow();
    try {
        currentToken = co_await auth.GetIdToken(forceRefresh);
    } catch (...) {
        // A token that never came is not fresh: the next call asks again.
        lastFetch = DateTime{};
        throw;
    }
    Log::Info("[Auth] The login token was updated.");
}

// Waits without letting a failure escape: a sign-in that raised comes back as an unsuccessful
// Result, so callers test success and need no try block.
Task<UserResult> CloudAuthService::AwaitUser(Task<CloudUser> signIn) {
    co_await signIn.Finished();
    const Result<CloudUser> outcome = ConvertToResult(signIn);
    co_return outcome.success ? UserResult(std::optional(outcome.Value)) : UserResult(outcome.exception);
}

// The callers in this class await the task, so the new token is in place before they open the
// records, and a failed refresh fails them too.
Task<> CloudAuthService::RefreshTokenInBackground() {
    return GetToken(true);
}

// Two steps: the server makes a custom token for the id, then the auth kit signs in with it. A
// successful reply with an empty token counts as a failure, and FailureOf then supplies the
// reason.
Task<UserResult> CloudAuthService::SignInWithDeviceToken(std::string deviceID) {
    const Result<AuthToken> token = co_await authService.CreateToken(std::move(deviceID));
    if (!token.success || token.Value.token.empty()) {
        co_return UserResult(FailureOf(token.exception, "The server gave no sign-in token."));
    }
    co_return co_await AwaitUser(auth.SignInWithCustomToken(token.Value.token));
}

Task<UserResult> CloudAuthService::AuthenticateDevice(std::string deviceID) {
    // With a token held, the active player may be reachable without a new sign-in. GetPlayerByID
    // serves only as a check that the player can be read; if either call is unsuccessful, control
    // falls through to the full device sign-in below.
    if (!currentToken.empty()) {
        const Result<PlayerID> active = co_await apiService.GetAccountActivePlayer();
        if (active.success) {
            const Result<PlayerResult> player = co_await apiService.GetPlayerByID(active.Value.pid);
            if (player.success) {
                dbService.InitializeDatabase(active.Value.pid);
                MessageCenter::QueueMessage<MessageID::AccountReady>(false);
                co_return UserResult(CurrentUser());
            }
        }
    }

    // The id is copied, not moved, because InitializeDatabase needs it again further down.
    UserResult signIn = co_await SignInWithDeviceToken(deviceID);
    const auto user = CurrentUser();
    Log::Info("Sign In Complete: {} - authenticated: {}", signIn.success, user ? user->uid : "nobody");
    if (!signIn.success) co_return signIn;

    co_await RefreshTokenInBackground();
    // On this path the device's id is the player's id too.
    dbService.InitializeDatabase(deviceID);
    MessageCenter::QueueMessage<MessageID::AccountReady>(false);
    co_return signIn;
}

Task<UserResult> CloudAuthService::CreateNewPlayer(std::string deviceID,
                                                   PlayerCreationParams creationParams) {
    // Success alone is not enough, as the optional user may be empty; both are checked before
    // *signIn.Value is read.
    UserResult signIn = co_await SignInWithDeviceToken(std::move(deviceID));
    if (!signIn.success || !signIn.Value)
        co_return UserResult(FailureOf(signIn.exception, "Nobody signed in."));

    // A player who cannot be made cannot play: the sign-in fails with the reason.
    const Result<PlayerData> created = co_await CreatePlayerAccount(*signIn.Value, std::move(creationParams));
    if (!created.success) co_return UserResult(FailureOf(created.exception, "The player could not be made."));
    co_return signIn;
}

Task<Result<PlayerData>> CloudAuthService::CreatePlayerAccount(CloudUser user,
                                                               PlayerCreationParams creationParams) {
    // The server makes the player of whoever signed the call in, so the new user's token must be
    // fetched before CreateNewPlayer is called.
    co_await GetToken(true);

    Result<PlayerData> created = co_await apiService.CreateNewPlayer(user.uid, std::move(creationParams));
    if (!created.success) {
        if (created.exception) Log::Exception(created.exception, "CloudAuthService::CreatePlayerAccount");
        co_return Result<PlayerData>(created.exception);
    }

    co_await RefreshTokenInBackground();
    dbService.InitializeDatabase(user.uid);
    // True is sent from here alone; a linked player made in LoginExistingPlayer is announced with
    // false.
    MessageCenter::QueueMessage<MessageID::AccountReady>(true);
    co_return created;
}

Task<UserResult> CloudAuthService::SignInWithCredential(CloudCredential credential) {
    // Copied before the credential is moved into the call on the next line, and kept until
    // SignOut.
    signInCredentials = credential;
    UserResult signIn = co_await AwaitUser(auth.SignInWithCredential(std::move(credential)));
    // LoginExistingPlayer raises when no player can be had, which fails this task, whereas a
    // refused credential comes back as an unsuccessful Result. AuthHandler::AnnounceLogin handles
    // both.
    if (signIn.success && signIn.Value) co_await LoginExistingPlayer(*signIn.Value);
    co_return signIn;
}

Task<UserResult> CloudAuthService::LoginUser(std::string userName, std::string password) {
    return SignInWithCredential(CloudCredential::Email(std::move(userName), std::move(password)));
}

Task<UserResult> CloudAuthService::LoginFacebook(std::string accessToken) {
    return SignInWithCredential(CloudCredential::SocialNetwork(std::move(accessToken)));
}

Task<UserResult> CloudAuthService::LoginGoogle(std::string idToken, std::string accessToken) {
    return SignInWithCredential(CloudCredential::PlatformAccount(std::move(idToken), std::move(accessToken)));
}

Task<UserResult> CloudAuthService::LoginApple(std::string idToken, std::string nonce) {
    return SignInWithCredential(
        CloudCredential::OAuth(std::string(CloudProviders::kApple), std::move(idToken), std::move(nonce)));
}

Task<UserResult> CloudAuthService::AppleLogin() {
    CloudFederatedProvider provider{.providerId = std::string(CloudProviders::kApple)};
    provider.customParameters.Set("language", CurrentLocale().languageCode);
    // Both the provider's sign-in and the player lookup are inside the try, so here either failure
    // becomes an unsuccessful Result and the task itself does not fail.
    try {
        const CloudUser user = co_await auth.SignInWithProvider(std::move(provider));
        co_await LoginExistingPlayer(user);
        co_return UserResult(std::optional(user));
    } catch (...) {
        co_return UserResult(std::current_exception());
    }
}

Task<> CloudAuthService::LoginExistingPlayer(CloudUser user) {
    // Forced, because an unforced call could keep a token fetched for an earlier user while it is
    // still within the time limit.
    co_await GetToken(true);

    const Result<PlayerID> active = co_await apiService.GetAccountActivePlayer();
    if (!active.success) std::rethrow_exception(FailureOf(active.exception, "The account has no answer."));

    std::string pid;
    // The account's own player comes first, then the one saved on the device, then a new one. With
    // no active player and "p7" saved, "p7" is linked and its records are opened; a saved id is
    // not looked at when the account already has a player.
    if (!active.Value.pid.empty()) {
        pid = active.Value.pid;
        Log::Info("Active player: {}", pid);
    } else if (SaveManager::HasData(kSaveKeyPID, SaveManager::kUserPrefsFile)) {
        // The device's earlier player joins this account, so that the progress is not lost.
        pid = SaveManager::Load<std::string>(kSaveKeyPID, SaveManager::kUserPrefsFile);
        const Result<PlayerLink> link = co_await apiService.LinkPlayerToAccount(pid);
        if (!link.success)
            std::rethrow_exception(FailureOf(link.exception, "The player could not be linked."));
        Log::Info("[AuthService] Linked player accounts: {} -> {}", link.Value.uid, link.Value.pid);
    } else {
        // The id is made here, not by the server, so the same pid can go into the call and on to
        // InitializePlayer.
        pid = Guid::New().ToString();
        const PlayerCreationParams params(user.displayName);
        const Result<PlayerData> created = co_await apiService.CreateLinkedPlayer(pid, params);
        if (!created.success)
            std::rethrow_exception(FailureOf(created.exception, "The player could not be made."));
        Log::Info("[AuthService] Created new linked player for user: {}", created.Value.userID);
    }

    co_await InitializePlayer(pid);
}

// The player is read only to prove that it exists for the server; its data is dropped. A failure
// raises before any records are opened or AccountReady is queued.
Task<> CloudAuthService::InitializePlayer(std::string pid) {
    const Result<PlayerResult> player = co_await apiService.GetPlayerByID(pid);
    if (!player.success) std::rethrow_exception(FailureOf(player.exception, "The player could not be read."));
    dbService.InitializeDatabase(pid);
    MessageCenter::QueueMessage<MessageID::AccountReady>(false);
}

// The first argument is unused, and pid serves as the device's id. When a user is already present,
// no records are opened here; RefreshPlayer does that. The returned user may be empty, which
// AuthHandler reports as a failed login.
Task<UserResult> CloudAuthService::RefreshUser(std::string, std::string pid) {
    if (!CurrentUser()) co_await AuthenticateDevice(std::move(pid));
    co_await GetToken(true);
    co_return UserResult(CurrentUser());
}

Task<Result<PlayerID>> CloudAuthService::RefreshPlayer() {
    const Result<PlayerID> active = co_await apiService.GetAccountActivePlayer();
    // An unsuccessful reply and an empty pid are treated alike. If the lookup is unsuccessful and
    // the user's uid is "u1", the records of "u1" are opened, yet the returned Result is a success
    // with an empty pid.
    const bool none = !active.success || active.Value.pid.empty();
    const auto user = CurrentUser();
    dbService.InitializeDatabase(none ? (user ? user->uid : std::string()) : active.Value.pid);
    MessageCenter::QueueMessage<MessageID::AccountReady>(false);
    co_return Result<PlayerID>(PlayerID{.pid = active.success ? active.Value.pid : std::string()});
}

void CloudAuthService::SignOut() {
    signInCredentials.reset();
    // Resetting the stamp makes the next user's first unforced GetToken fetch instead of trusting
    // the old time.
    lastFetch = DateTime{};
    currentToken.clear();
    auth.SignOut();
}

Task<> CloudAuthService::DeleteData() {
    // If the deletion raises, SignOut is not reached, so the token and the credentials stay.
    co_await auth.DeleteCurrentUser();
    SignOut();
}

Task<> CloudAuthService::AuthenticateAnonymous() {
    co_await auth.SignInAnonymously();
    currentToken = co_await auth.GetIdToken(true);
}

// Needs a current user to link to. Only the auth kit is involved: signInCredentials stays
// unchanged and no AccountReady is queued, as in LinkFacebook.
Task<UserResult> CloudAuthService::LinkEmail(std::string email, std::string password) {
    return AwaitUser(auth.LinkWithCredential(CloudCredential::Email(std::move(email), std::move(password))));
}

Task<UserResult> CloudAuthService::LinkFacebook(std::string accessToken) {
    return AwaitUser(auth.LinkWithCredential(CloudCredential::SocialNetwork(std::move(accessToken))));
}

} // namespace varelon
