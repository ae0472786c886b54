#pragma once

#include "backend/api/api_services.h"
#include "backend/auth/auth_service.h"
#include "backend/services/cloud_service_base.h"
#include "backend/services/db_service.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/library/date_time.h"

#include <optional>
#include <string>

namespace varelon {

/// Signs in through the kit, keeps the user's ID token for server calls, and binds the user to a player: it
/// asks the server for the account's active player, links or creates one when there is none, opens the
/// database for it and queues AccountReady (true only right after a new device player was made).
///
/// The token is never logged.
class CloudAuthService final : public CloudServiceBase, public IAuthService {
public:
    /// Minutes during which a fetched ID token is used again.
    static constexpr int kAuthCacheExpirationMinutes = 60;

    CloudAuthService(CloudAuth& auth, IAuthAPIService& authService, IPlayerAPIService& apiService,
                     IDBService& dbService);

    /// Fetches a new ID token when forced, or when the last fetch began an hour ago or failed.
    /// Without a signed-in user it only warns.
    Task<> GetToken(bool forceRefresh);

    const std::string& CurrentToken() const {
        return currentToken;
    }

    bool IsAuthenticated() const override;
    void SignOut() override;
    Task<> DeleteData() override;
    Task<> AuthenticateAnonymous() override;
    Task<UserResult> RefreshUser(std::string uid, std::string pid) override;
    Task<Result<PlayerID>> RefreshPlayer() override;
    Task<UserResult> AuthenticateDevice(std::string deviceID) override;
    Task<Result<PlayerData>> CreatePlayerAccount(CloudUser user,
                                                 PlayerCreationParams creationParams) override;
    Task<UserResult> CreateNewPlayer(std::string deviceID, PlayerCreationParams creationParams) override;
    Task<UserResult> LinkEmail(std::string email, std::string password) override;
    Task<UserResult> LinkFacebook(std::string accessToken) override;
    Task<UserResult> LoginUser(std::string userName, std::string password) override;
    Task<UserResult> LoginFacebook(std::string accessToken) override;
    Task<UserResult> LoginGoogle(std::string idToken, std::string accessToken) override;
    Task<UserResult> LoginApple(std::string idToken, std::string nonce) override;
    Task<UserResult> AppleLogin() override;

    /// Binds a federated user to a player: the account's active one, else this device's earlier player,
    /// else a new one. Throws when none could be found, linked, made or read.
    Task<> LoginExistingPlayer(CloudUser user);

private:
    /// The outcome of a kit sign-in or link, a failure included.
    Task<UserResult> AwaitUser(Task<CloudUser> signIn);
    Task<UserResult> SignInWithDeviceToken(std::string deviceID);
    Task<UserResult> SignInWithCredential(CloudCredential credential);
    /// Opens the records of a player that the server knows. Throws when it cannot read the player.
    Task<> InitializePlayer(std::string pid);
    Task<> RefreshTokenInBackground();
    std::optional<CloudUser> CurrentUser() const;

    CloudAuth& auth;
    IAuthAPIService& authService;
    IPlayerAPIService& apiService;
    IDBService& dbService;

    std::optional<CloudCredential> signInCredentials;
    DateTime lastFetch{};
    std::string currentToken;
};

} // namespace varelon
