/*
 * Keeps the device's account state in step with the saved preferences, the sign-in handlers and
 * the player's database record. Starting a sign-in notes the attempted type and calls the auth
 * handler; the outcome comes back as a bus message, and a success turns the attempted type into
 * the real one and saves it. The player id arrives separately, through DataUpdated, once the
 * database has a player open. Signing out clears the ids, the profile and the saved keys, and must
 * release the photo before the fields that form its address are cleared.
 */
#include "backend/auth/player_account.h"

#include "backend/auth/sign_in_helpers.h"
#include "core/images/image_cache.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "platform/library/encoding/guid.h"
#include "platform/library/log.h"

#include <algorithm>

namespace varelon {

namespace {

constexpr std::string_view kPrefs = SaveManager::kUserPrefsFile;
constexpr std::string_view kLargePhotoQuery = "width=320&height=320";

} // namespace

// The references must outlive this component. The image cache may be null, and then no photo is
// loaded or released.
PlayerAccount::PlayerAccount(IAuthHandler& authHandler, IDBHandler& dbHandler, IPlayerHandler& playerHandler,
                             IPlayerAPIHandler& playerAPIHandler, IAccountScenes& scenes,
                             ImageCache* imageCache)
    : authHandler(authHandler),
      dbHandler(dbHandler),
      playerHandler(playerHandler),
      playerAPIHandler(playerAPIHandler),
      scenes(scenes),
      imageCache(imageCache) {}

void PlayerAccount::OnCreate() {
    MessageCenter::AddListener<MessageID::UserLoginSuccess>(*this, &PlayerAccount::OnLoginSuccess);
    MessageCenter::AddListener<MessageID::UserLoginFailure>(*this, &PlayerAccount::OnLoginFailure);
    MessageCenter::AddListener<MessageID::PlayerDeleted>(*this, [this] { OnPlayerDeleted(); });
    playerHandler.RegisterListener(Handle<IDataListener<PlayerData>>(*this, *this));

    userId = SaveManager::LoadOrGetDefault<std::string>(kSaveKeyUID, "", kPrefs);
    // Kept local on purpose: playerId stays empty, and IsLoggedIn false, until DataUpdated finds a
    // player open in the database.
    const auto savedPid = SaveManager::LoadOrGetDefault<std::string>(kSaveKeyPID, "", kPrefs);
    loginType = SaveManager::LoadOrGetDefault(kSaveKeyType, AccountLoginType::Unauthenticated, kPrefs);
    // OnLoginSuccess copies the attempted type into loginType and saves it. Without this line a
    // restored Google account (4) would be saved as Unauthenticated (0) after its refresh
    // succeeded.
    attemptedLoginType = loginType;

    // With nothing saved the sign-in panel offers the choices.
    if (loginType > AccountLoginType::Unauthenticated) authHandler.RefreshUser(userId, savedPid);
}

void PlayerAccount::StartGame(const std::string& profileName, std::int32_t age) {
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    if (loginType == AccountLoginType::Unauthenticated) {
        CreateNewAccount(profileName, age);
    } else {
        authHandler.RefreshPlayer();
    }
}

void PlayerAccount::CreateNewAccount(const std::string& profileName, std::int32_t ageGate) {
    // This fresh id stands in only until OnLoginSuccess replaces it with the backend's user id.
    // After a failure loginType is still Unauthenticated, so the next StartGame comes here again
    // and makes another.
    userId = Guid::New().ToString();
    Log::Info("Creating new user: {}", userId);
    attemptedLoginType = AccountLoginType::Device;

    PlayerCreationParams params(profileName);
    params.age = ageGate;
    authHandler.CreateNewAccount(userId, params);
}

// The enum argument selects this overload; two plain strings select the e-mail sign-in instead.
void PlayerAccount::LoginAccount(const std::string& accessToken, AccountLoginType type) {
    LoginAccount(accessToken, std::string(), type);
}

void PlayerAccount::LoginAccount(const std::string& accessToken, const std::string& idToken,
                                 AccountLoginType type) {
    // Only types above Device (1) are signed out first, so a device account stays signed in while
    // the federated one is tried. The sign-out also deletes the saved keys, so if the new sign-in
    // fails the earlier federated account is not restored at the next start.
    if (IsFederatedAccount()) SignOut(false);
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);

    switch (type) {
    case AccountLoginType::Apple:
        Log::Info("Logging in by apple...");
        authHandler.LoginAsApple(accessToken, idToken);
        attemptedLoginType = AccountLoginType::Apple;
        break;
    case AccountLoginType::Google:
        Log::Info("Logging in by google...");
        authHandler.LoginAsGoogle(accessToken, idToken);
        attemptedLoginType = AccountLoginType::Google;
        break;
    case AccountLoginType::Facebook:
        Log::Info("Logging in by facebook...");
        attemptedLoginType = AccountLoginType::Facebook;
        authHandler.LoginAsFacebook(accessToken);
        break;
    default:
        break;
    }
}

void PlayerAccount::LoginAccount(const std::string& email, const std::string& password) {
    // The address stays out of the log: the player's log is uploaded.
    Log::Info("Logging in by email.");
    attemptedLoginType = AccountLoginType::Email;
    authHandler.LoginAsUser(email, password);
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
}

void PlayerAccount::AppleLogin() {
    // Confirmed on success as the type that was tried, not as whatever was tried before.
    attemptedLoginType = AccountLoginType::Apple;
    authHandler.AppleLogin();
}

// An empty userInfo ends the attempt with the loading panel dismissed. Otherwise LoginAccount
// queues the panel again, after the dismissal, and passes the nonce in its idToken parameter.
void PlayerAccount::LoginWithAppleComplete(const AppleSignInResult& callbackArgs) {
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    MessageCenter::QueueMessage<MessageID::TitleReady>(false);
    if (callbackArgs.userInfo.empty()) return;

    LoginAccount(callbackArgs.userInfo, callbackArgs.nonce, AccountLoginType::Apple);
    MessageCenter::QueueMessage<MessageID::AppleSignIn>(callbackArgs.userInfo);
}

// Changes only the attempted type; loginType and the save file follow at the next successful
// sign-in.
void PlayerAccount::SetLoginType(AccountLoginType type) {
    attemptedLoginType = type;
}

void PlayerAccount::OnLoginSuccess(const User& user) {
    Log::Info("Login Success! {}...", user.userID);
    loggedInUser = user;
    userId = user.userID;

    // Must come before CacheUserImage, which builds the photo's address from loginType.
    loginType = attemptedLoginType;
    SaveManager::Save(kSaveKeyType, loginType, kPrefs);
    SaveManager::Save(kSaveKeyUID, userId, kPrefs);
    SaveManager::WriteToDisk(kPrefs);

    playerProfile = {.name = user.userName, .photo = user.userPhoto};
    if (!playerProfile.photo.empty()) CacheUserImage();
}

// Leaves loginType and the saved keys as they were, since a failed attempt has changed only the
// attempted type.
void PlayerAccount::OnLoginFailure(const std::exception_ptr& error) {
    Log::Info("Login Failed! {}", MessageOf(error));
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
}

void PlayerAccount::DataUpdated(PlayerData record) {
    // The id comes from the database handler, not from the record. When no player is open it
    // becomes empty, but the saved id is left alone; SignOut is what deletes that.
    const std::string opened = dbHandler.PlayerID().value_or("");
    if (playerId != opened) {
        playerId = opened;
        if (!playerId.empty()) {
            Log::Info("Player switched to: {}", playerId);
            SaveManager::Save(kSaveKeyPID, playerId, kPrefs);
            SaveManager::WriteToDisk();
        }
    }
    // A record without its player is one that has just been deleted, with the account; there is nobody to
    // ask a code for.
    if (!playerId.empty() && !record.userID.empty() && record.friendCode.empty()) {
        // Asked again on each update for as long as the record arrives without a code.
        playerAPIHandler.GetPlayerFriendCode();
    }
}

void PlayerAccount::SignOut(bool reloadScene) {
    dbHandler.SignOut();
    authHandler.SignOut();
    SocialNetworkHelper::LogOut();
    PlatformAccountHelper::SignOut();

    // Has to run before the profile and loginType are reset, because both go into the address
    // under which the photo was requested. A Facebook photo "p?x=1" was cached as
    // "p?x=1&width=320&height=320"; with the type already reset, the release would name "p?x=1".
    ReleaseUserImage();

    userId.clear();
    playerId.clear();
    loggedInUser = User();
    playerProfile = FriendData();
    loginType = AccountLoginType::Unauthenticated;

    for (const std::string_view key : {kSaveKeyUID, kSaveKeyPID, kSaveKeyType, kSaveKeyAge}) {
        SaveManager::Delete(key, kPrefs);
    }
    SaveManager::WriteToDisk();

    // Sent after the state is cleared, so a listener that reads uid() or pid() finds them empty,
    // and before the scene is reloaded.
    MessageCenter::QueueMessage<MessageID::PlayerLoggedOut>(true, Delivery::Immediate);
    if (reloadScene) scenes.ReloadScene();
}

void PlayerAccount::Delete() {
    SaveManager::ClearAll();
}

void PlayerAccount::OnPlayerDeleted() {
    // Nothing of the deleted account stays on the device, and the player starts again at the title, from
    // whichever scene the deletion began in.
    SignOut(false);
    // SignOut removes only the four account keys and writes to disk; clearing afterwards takes the
    // remaining saves as well.
    Delete();
    scenes.LoadTitleScene();
}

// Addresses of other login types pass unchanged. For Facebook the size goes into the query, ahead
// of any fragment: "a.jpg?x=1#f" becomes "a.jpg?x=1&width=320&height=320#f".
std::string PlayerAccount::PhotoUrl(const std::string& url, AccountLoginType type) {
    if (type != AccountLoginType::Facebook) return url;

    const auto queryStart = url.find('?');
    const auto fragmentStart = url.find('#');
    const std::string fragment = fragmentStart == std::string::npos ? "" : url.substr(fragmentStart);
    const std::string beforeFragment = url.substr(0, fragmentStart);
    // Covers an address with no query, one that ends in a bare "?", and one whose "?" lies inside
    // the fragment. "a.jpg?" gives "a.jpg?width=320&height=320", without a doubled question mark.
    if (queryStart == std::string::npos || queryStart + 1 >= beforeFragment.size()) {
        return beforeFragment.substr(0, queryStart) + "?" + std::string(kLargePhotoQuery) + fragment;
    }
    return beforeFragment + "&" + std::string(kLargePhotoQuery) + fragment;
}

void PlayerAccount::CacheUserImage() {
    if (imageCache == nullptr) return;
    imageCache->GetSprite(PhotoUrl(playerProfile.photo, loginType),
                          {*this,
                           [this](const SpriteRef& sprite) {
                               userImage = sprite;
                               NotifyImageListeners();
                           }},
                          ImageCache::kCacheExpirationSeconds);
}

void PlayerAccount::ReleaseUserImage() {
    // Listeners let go of the sprite before the cache is told to release it, and hear nothing if
    // no photo had arrived.
    if (userImage) {
        userImage = SpriteRef();
        NotifyImageListeners();
    }
    // Tests the address rather than the sprite, so a photo that was requested but has not arrived
    // is released too.
    if (imageCache != nullptr && !playerProfile.photo.empty()) {
        imageCache->ReleaseSprite(PhotoUrl(playerProfile.photo, loginType));
    }
}

void PlayerAccount::NotifyImageListeners() {
    // Iterates over a copy, because a listener may register or unregister during its call and so
    // change the original vector.
    const auto listeners = imageListeners;
    for (const auto& listener : listeners) {
        if (listener) listener->DataUpdated(userImage);
    }
}

SpriteRef PlayerAccount::GetData() const {
    return userImage;
}

// Drops dead handles and ignores a listener already known. Unlike CacheHandler it does not call
// the new listener, which must read the present photo through GetData.
void PlayerAccount::RegisterListener(Handle<IDataListener<SpriteRef>> listener) {
    std::erase_if(imageListeners, [](const auto& known) { return !known; });
    if (std::ranges::find(imageListeners, listener.Get(), [](const auto& known) { return known.Get(); }) ==
        imageListeners.end()) {
        imageListeners.push_back(listener);
    }
}

void PlayerAccount::UnregisterListener(Handle<IDataListener<SpriteRef>> listener) {
    std::erase_if(imageListeners, [&](const auto& known) { return !known || known.Get() == listener.Get(); });
}

} // namespace varelon
