#pragma once

#include "backend/api/api_handlers.h"
#include "backend/auth/auth_handler.h"
#include "backend/caches/data_handler.h"
#include "backend/caches/record_handlers.h"
#include "backend/records/friend_records.h"
#include "backend/services/db_service.h"
#include "platform/engine/component.h"
#include "platform/render/sprite.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class ImageCache;

/// What the player account needs of the scene flow, which lies above the backend.
class IAccountScenes {
public:
    virtual ~IAccountScenes() = default;

    /// Loads "InitialScene" through the loading scene.
    virtual void LoadTitleScene() = 0;
    /// Reloads the active scene through the loading scene.
    virtual void ReloadScene() = 0;
};

/// The device's sign-in state for the rest of the game: how the account signed in, the backend's user and
/// player ids, and the profile's name and photo. It restores the saved account at start, starts new device
/// accounts and federated sign-ins, keeps the outcome in "UserPrefs", signs out everywhere, and after a
/// deletion clears the saves and returns to the title.
class PlayerAccount final : public Component,
                            public IDataListener<PlayerData>,
                            public IDataHandler<SpriteRef> {
public:
    /// Stored in the save file as its number.
    enum class AccountLoginType : std::int32_t {
        Unauthenticated = 0,
        Device = 1,
        Email = 2,
        Facebook = 3,
        Google = 4,
        Apple = 5,
    };
    BOOST_DESCRIBE_NESTED_ENUM(AccountLoginType, Unauthenticated, Device, Email, Facebook, Google, Apple)

    static constexpr std::string_view kSaveKeyUID = "account_uid";
    static constexpr std::string_view kSaveKeyPID = "account_pid";
    static constexpr std::string_view kSaveKeyType = "account_type";
    static constexpr std::string_view kSaveKeyAge = "kUserAge";

    /// The Apple sign-in component's answer.
    struct AppleSignInResult {
        std::string userInfo;
        std::string nonce;
    };

    PlayerAccount(IAuthHandler& authHandler, IDBHandler& dbHandler, IPlayerHandler& playerHandler,
                  IPlayerAPIHandler& playerAPIHandler, IAccountScenes& scenes, ImageCache* imageCache);

    const std::string& uid() const {
        return userId;
    }
    const std::string& pid() const {
        return playerId;
    }
    AccountLoginType LoginType() const {
        return loginType;
    }
    const User& LoggedInUser() const {
        return loggedInUser;
    }
    const FriendData& PlayerProfile() const {
        return playerProfile;
    }

    bool HasExistingAccount() const {
        return loginType > AccountLoginType::Unauthenticated;
    }
    /// Signed in with e-mail, a social network, a platform account or Apple.
    bool IsFederatedAccount() const {
        return loginType > AccountLoginType::Device;
    }
    bool IsLoggedIn() const {
        return !playerId.empty();
    }

    /// The sign-in panel's device button: a new device account, or the existing player's records again.
    void StartGame(const std::string& profileName, std::int32_t age);
    void CreateNewAccount(const std::string& profileName, std::int32_t ageGate);
    void LoginAccount(const std::string& accessToken, AccountLoginType loginType);
    void LoginAccount(const std::string& accessToken, const std::string& idToken, AccountLoginType loginType);
    void LoginAccount(const std::string& email, const std::string& password);
    /// The interactive Apple sign-in.
    void AppleLogin();
    void LoginWithAppleComplete(const AppleSignInResult& callbackArgs);
    void SetLoginType(AccountLoginType type);

    /// Signs out of the backend, its records and the sign-in plugins, and forgets the saved account.
    void SignOut(bool reloadScene);
    /// Clears every save file.
    void Delete();

    void DataUpdated(PlayerData record) override;

    /// The profile photo, or an empty sprite.
    SpriteRef GetData() const override;
    void RegisterListener(Handle<IDataListener<SpriteRef>> listener) override;
    void UnregisterListener(Handle<IDataListener<SpriteRef>> listener) override;

    /// The photo's address as it is asked for: a social network's in its large form.
    static std::string PhotoUrl(const std::string& url, AccountLoginType type);

private:
    void OnCreate() override;

    void OnLoginSuccess(const User& user);
    void OnLoginFailure(const std::exception_ptr& error);
    void OnPlayerDeleted();
    void CacheUserImage();
    void ReleaseUserImage();
    void NotifyImageListeners();

    IAuthHandler& authHandler;
    IDBHandler& dbHandler;
    IPlayerHandler& playerHandler;
    IPlayerAPIHandler& playerAPIHandler;
    IAccountScenes& scenes;
    ImageCache* imageCache;

    std::string userId;
    std::string playerId;
    AccountLoginType loginType = AccountLoginType::Unauthenticated;
    AccountLoginType attemptedLoginType = AccountLoginType::Unauthenticated;
    User loggedInUser;
    FriendData playerProfile;
    std::vector<Handle<IDataListener<SpriteRef>>> imageListeners;
    SpriteRef userImage;
};

} // namespace varelon
