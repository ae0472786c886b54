#pragma once

#include "backend/auth/auth_service.h"
#include "backend/records/player_records.h"
#include "platform/di/container.h"
#include "platform/di/service.h"
#include "platform/engine/async/task.h"

#include <string>

namespace varelon {

class Localizer;

/// The game's side of sign-in. Outcomes never come back to the screen that asked: every sign-in ends in
/// UserLoginSuccess or UserLoginFailure on the bus, and a deletion that succeeded in PlayerDeleted.
class IAuthHandler {
public:
    virtual ~IAuthHandler() = default;

    virtual void SignOut() = 0;
    virtual Task<> CreateNewAccount(std::string userID, PlayerCreationParams creationParams) = 0;
    virtual Task<> LoginAsDevice(std::string userID) = 0;
    virtual Task<> LoginAsFacebook(std::string facebookToken) = 0;
    virtual Task<> LoginAsGoogle(std::string idToken, std::string accessToken) = 0;
    /// Adds an e-mail sign-in to the user who is signed in already.
    virtual Task<> LoginAsUser(std::string username, std::string password) = 0;
    virtual Task<> LoginAsApple(std::string idToken, std::string nonce) = 0;
    virtual Task<> RefreshUser(std::string uid, std::string pid) = 0;
    /// Opens the records of the account's active player; announces no login, only a failure raised on the
    /// way.
    virtual Task<> RefreshPlayer() = 0;
    virtual void DeleteAccount() = 0;
    virtual Task<> AppleLogin() = 0;
};

/// Turns the authentication service's outcomes into login messages, a failure raised on the way included.
class AuthHandler final : public Service, public IAuthHandler {
public:
    /// The localiser, when there is one, gives the texts of the notice for a deletion that failed.
    AuthHandler(IAuthService& authService, Lazy<Localizer> localizer);

    void SignOut() override;
    Task<> CreateNewAccount(std::string userID, PlayerCreationParams creationParams) override;
    Task<> LoginAsDevice(std::string userID) override;
    Task<> LoginAsFacebook(std::string facebookToken) override;
    Task<> LoginAsGoogle(std::string idToken, std::string accessToken) override;
    Task<> LoginAsUser(std::string username, std::string password) override;
    Task<> LoginAsApple(std::string idToken, std::string nonce) override;
    Task<> RefreshUser(std::string uid, std::string pid) override;
    Task<> RefreshPlayer() override;
    void DeleteAccount() override;
    Task<> AppleLogin() override;

    /// The user of the last UserLoginSuccess.
    const User& LoggedInPlayer() const {
        return loggedInPlayer;
    }

    /// The game's record of a backend user. Times that the backend does not give are now.
    static User ToUser(const CloudUser& user);

private:
    Task<> AnnounceLogin(Task<UserResult> signIn);
    Task<> Delete();
    void Fail(std::exception_ptr failure);

    IAuthService& authService;
    Lazy<Localizer> localizer;
    User loggedInPlayer;
};

} // namespace varelon
