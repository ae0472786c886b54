#pragma once

#include "backend/records/player_records.h"
#include "backend/results/result.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/engine/async/task.h"

#include <optional>
#include <string>

namespace varelon {

/// The outcome of a sign-in: the backend's user, which may be absent even on success (a restore that found
/// nobody to sign in).
using UserResult = Result<std::optional<CloudUser>>;

/// Signs the device's user in to the backend and binds that user to a player, whose records it then opens.
/// Every sign-in ends by queuing AccountReady once the records are open; a sign-in whose player could not be
/// made or read fails.
class IAuthService {
public:
    virtual ~IAuthService() = default;

    /// True while a login token is held.
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;
    /// Deletes the backend's user, then signs out. A failure fails the task and leaves the user signed in.
    virtual Task<> DeleteData() = 0;
    virtual Task<> AuthenticateAnonymous() = 0;
    /// The restore at start-up: signs the saved device player in again when the kit no longer holds a user.
    virtual Task<UserResult> RefreshUser(std::string uid, std::string pid) = 0;
    /// Opens the records of the account's active player, or of the user's own id when there is none.
    virtual Task<Result<PlayerID>> RefreshPlayer() = 0;
    virtual Task<UserResult> AuthenticateDevice(std::string deviceID) = 0;
    virtual Task<Result<PlayerData>> CreatePlayerAccount(CloudUser user,
                                                         PlayerCreationParams creationParams) = 0;
    virtual Task<UserResult> CreateNewPlayer(std::string deviceID, PlayerCreationParams creationParams) = 0;
    /// Adds an e-mail sign-in to the current user; the player and the records stay as they are.
    virtual Task<UserResult> LinkEmail(std::string email, std::string password) = 0;
    virtual Task<UserResult> LinkFacebook(std::string accessToken) = 0;
    virtual Task<UserResult> LoginUser(std::string userName, std::string password) = 0;
    virtual Task<UserResult> LoginFacebook(std::string accessToken) = 0;
    virtual Task<UserResult> LoginGoogle(std::string idToken, std::string accessToken) = 0;
    virtual Task<UserResult> LoginApple(std::string idToken, std::string nonce) = 0;
    /// The interactive Apple sign-in.
    virtual Task<UserResult> AppleLogin() = 0;
};

/// The one server function of sign-in itself.
class IAuthAPIService {
public:
    virtual ~IAuthAPIService() = default;

    /// "Auth-CreateToken": a custom sign-in token for this device's id. Sent without a login token.
    virtual Task<Result<AuthToken>> CreateToken(std::string uid) = 0;
};

} // namespace varelon
