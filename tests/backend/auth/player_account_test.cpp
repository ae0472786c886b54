/*
 * Checks how PlayerAccount reacts to logins, restarts, sign-outs and deletions, with its backend,
 * database, player and scene interfaces replaced by recording fakes. The fakes finish their tasks
 * at once but announce nothing, so a test plays the backend itself: it calls the account, queues a
 * result such as UserLoginSuccess on the MessageCenter, and steps a frame to have it delivered.
 * Calls from the account to the fakes can be checked straight away, while messages need a step
 * first. Values saved before the account is created stand for an earlier run, and what the account
 * stores is read back through SaveManager.
 */
#include "backend/auth/player_account.h"
#include "core/bus_test.h"
#include "core/images/image_cache.h"
#include "core/saves/save_manager.h"
#include "platform/library/pictures/pixel_image.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;
using Type = PlayerAccount::AccountLoginType;

// The result is set before the task is handed out, so a caller that awaits it finds it finished.
// The task has to stay usable after the local source is gone.
Task<> Done() {
    TaskSource<> source;
    source.SetResult();
    return source.GetTask();
}

/// Notes each request, and answers none of them.
class RecordingAuthHandler final : public IAuthHandler {
public:
    void SignOut() override {
        calls.push_back("SignOut");
    }
    // The user id goes into the call entry and the parameters are kept whole, so that a test can
    // check both the generated id and what StartGame passed on.
    Task<> CreateNewAccount(std::string userID, PlayerCreationParams creationParams) override {
        calls.push_back("CreateNewAccount " + userID);
        created = creationParams;
        return Done();
    }
    // Leaves no entry in calls, so a test that compares the whole list would not notice a device
    // login.
    Task<> LoginAsDevice(std::string) override {
        return Done();
    }
    Task<> LoginAsFacebook(std::string) override {
        calls.push_back("LoginAsFacebook");
        return Done();
    }
    Task<> LoginAsGoogle(std::string, std::string) override {
        calls.push_back("LoginAsGoogle");
        return Done();
    }
    Task<> LoginAsUser(std::string, std::string) override {
        calls.push_back("LoginAsUser");
        return Done();
    }
    Task<> LoginAsApple(std::string, std::string) override {
        calls.push_back("LoginAsApple");
        return Done();
    }
    // Both ids are part of the entry, which lets the restart test see that the saved user and
    // player ids arrive in the right order.
    Task<> RefreshUser(std::string uid, std::string pid) override {
        calls.push_back("RefreshUser " + uid + " " + pid);
        return Done();
    }
    Task<> RefreshPlayer() override {
        calls.push_back("RefreshPlayer");
        return Done();
    }
    // Does nothing and sends nothing. The deletion test queues PlayerDeleted itself.
    void DeleteAccount() override {}
    Task<> AppleLogin() override {
        calls.push_back("AppleLogin");
        return Done();
    }

    // Kept in order of arrival. A test that creates an account over saved data clears this first
    // if it wants to see just its own calls.
    std::vector<std::string> calls;
    PlayerCreationParams created;
};

// A database that reports itself connected and has no player open until a test sets playerId.
class StubDBHandler final : public IDBHandler {
public:
    std::optional<std::string> PlayerID() const override {
        return playerId;
    }
    bool Connected() const override {
        return true;
    }
    void SignOut() override {
        ++signOuts;
    }
    void SetOfflineMode(bool) override {}
    void Resume() override {}
    void Pause() override {}

    std::optional<std::string> playerId;
    int signOuts = 0;
};

class StubPlayerHandler final : public IPlayerHandler {
public:
    PlayerData GetData() const override {
        return {};
    }
    // Keeps the latest listener, so that a test can deliver a player record by calling DataUpdated
    // on it. This works right after Create because the account registers while it is being made,
    // before any step.
    void RegisterListener(Handle<IDataListener<PlayerData>> listener) override {
        this->listener = listener;
    }
    void UnregisterListener(Handle<IDataListener<PlayerData>>) override {}
    bool IsLoggedIn() const override {
        return true;
    }
    void SetPlayerName(const std::string&) override {}
    void SetLanguagePreference(std::int32_t) override {}
    void UpdateLastPlayed() override {}
    void UpdateToken(const std::string&) override {}

    Handle<IDataListener<PlayerData>> listener;
};

class CountingPlayerAPIHandler final : public IPlayerAPIHandler {
public:
    // Gives a finished task that holds a default-constructed T. The account therefore gets an
    // answer to each request, but one without content.
    template <class T>
    static Task<Result<T>> Empty() {
        TaskSource<Result<T>> source;
        source.SetResult(Result<T>(T{}));
        return source.GetTask();
    }

    Task<Result<LoginResult>> DailyLogin() override {
        return Empty<LoginResult>();
    }
    Task<Result<InventoryUpgradeResult>> UpdatePlayerInventory() override {
        return Empty<InventoryUpgradeResult>();
    }
    Task<Result<PlayerResult>> GetPlayerData(std::string) override {
        return Empty<PlayerResult>();
    }
    // Counted because the account should ask for a code when a player's record has none, and
    // should not ask when there is no player.
    Task<Result<FriendCode>> GetPlayerFriendCode() override {
        ++friendCodes;
        return Empty<FriendCode>();
    }
    Task<Result<TauntResult>> SendTauntToPlayer(std::string, std::string, std::int64_t) override {
        return Empty<TauntResult>();
    }
    Task<Result<FriendData>> GetPublicProfile(std::string) override {
        return Empty<FriendData>();
    }

    int friendCodes = 0;
};

// Lists the scene changes in order instead of making them.
class RecordingScenes final : public IAccountScenes {
public:
    void LoadTitleScene() override {
        loads.push_back("title");
    }
    void ReloadScene() override {
        loads.push_back("reload");
    }

    std::vector<std::string> loads;
};

// The account's own keys live in this file. Other game data, such as music_on in the deletion
// test, lives in the default data file.
constexpr std::string_view kPrefs = SaveManager::kUserPrefsFile;

class PlayerAccounts : public BusTest {
public:
    // Builds the account without an image cache, as most tests have no photo. The cast is there
    // because a bare nullptr passed to a template has the type nullptr_t and not a pointer to
    // ImageCache. Saves that the account should find must be written before this call.
    PlayerAccount& Create() {
        return AddNode().Add<PlayerAccount>(auth, db, players, playerAPI, scenes,
                                            static_cast<ImageCache*>(nullptr));
    }

    // Plays the backend's confirmation of a login. The step delivers the message, so the account
    // has handled it when this returns.
    void SignIn(std::string uid) {
        MessageCenter::QueueMessage<MessageID::UserLoginSuccess>(User{.userID = std::move(uid)});
        Step();
    }

    RecordingAuthHandler auth;
    StubDBHandler db;
    StubPlayerHandler players;
    CountingPlayerAPIHandler playerAPI;
    RecordingScenes scenes;
};

// With nothing saved, creating the account and stepping makes no backend call. The account comes
// into being when StartGame is called.
TEST_F(PlayerAccounts, AFirstStartWaitsForTheDeviceButtonAndThenMakesADeviceAccount) {
    const auto& loading = Record<MessageID::PresentLoadingPanel>();
    auto& account = Create();
    Step();
    EXPECT_TRUE(auth.calls.empty());
    EXPECT_FALSE(account.HasExistingAccount());

    account.StartGame("", 13);
    ASSERT_EQ(auth.calls.size(), 1u);
    // The generated id has the lower-case 8-4-4-4-12 form. The repeated group in the middle covers
    // its three blocks of four digits.
    EXPECT_THAT(auth.calls[0],
                testing::MatchesRegex("CreateNewAccount [0-9a-f]{8}-([0-9a-f]{4}-){3}[0-9a-f]{12}"));
    EXPECT_EQ(auth.created.profileName, "");
    EXPECT_FALSE(auth.created.ageGate);
    EXPECT_EQ(auth.created.age, 13);
    Step();
    EXPECT_THAT(loading, ElementsAre(1));

    // The id is already held by the account before the login is confirmed, so it can be sent back
    // as the confirmed user. The type and id are checked in the save file after this.
    SignIn(account.uid());
    EXPECT_EQ(account.LoginType(), Type::Device);
    EXPECT_EQ(SaveManager::Load<Type>(PlayerAccount::kSaveKeyType, kPrefs), Type::Device);
    EXPECT_EQ(SaveManager::Load<std::string>(PlayerAccount::kSaveKeyUID, kPrefs), account.uid());
    // No player record has been opened yet, so there is no player id to save.
    EXPECT_FALSE(SaveManager::HasData(PlayerAccount::kSaveKeyPID, kPrefs));
}

// The saves come before Create because the account reads them while it is being made, and asks for
// RefreshUser without waiting for a step.
TEST_F(PlayerAccounts, ARestartRestoresTheSavedAccountAndFollowsThePlayerThatOpens) {
    SaveManager::Save(PlayerAccount::kSaveKeyUID, std::string("u1"), kPrefs);
    SaveManager::Save(PlayerAccount::kSaveKeyPID, std::string("p1"), kPrefs);
    SaveManager::Save(PlayerAccount::kSaveKeyType, Type::Device, kPrefs);
    auto& account = Create();
    EXPECT_THAT(auth.calls, ElementsAre("RefreshUser u1 p1"));

    // The open player differs from the saved one, p2 against p1. The account takes over the open
    // player and overwrites the saved id, so the next restart asks for p2. The empty friend code
    // also causes one request for a code.
    db.playerId = "p2";
    players.listener->DataUpdated(PlayerData{.userID = "p2", .friendCode = ""});
    EXPECT_EQ(account.pid(), "p2");
    EXPECT_EQ(SaveManager::Load<std::string>(PlayerAccount::kSaveKeyPID, kPrefs), "p2");
    EXPECT_EQ(playerAPI.friendCodes, 1);
    // The record of a player that has just been deleted has nobody in it to ask a code for.
    players.listener->DataUpdated(PlayerData{});
    EXPECT_EQ(playerAPI.friendCodes, 1);

    // With an account present, StartGame refreshes the player instead of creating a second
    // account.
    account.StartGame("", 0);
    EXPECT_EQ(auth.calls.back(), "RefreshPlayer");
}

TEST_F(PlayerAccounts, AFailedLoginTakesTheLoadingPanelBackAndKeepsTheAccount) {
    const auto& dismissed = Record<MessageID::DismissLoadingPanel>();
    SaveManager::Save(PlayerAccount::kSaveKeyType, Type::Google, kPrefs);
    auto& account = Create();
    MessageCenter::QueueMessage<MessageID::UserLoginFailure>(
        std::make_exception_ptr(std::runtime_error("no")));
    // Two steps leave room for the failure to be delivered and for the dismiss message that the
    // account sends in reply.
    Step(2);
    EXPECT_THAT(dismissed, ElementsAre(1));
    EXPECT_EQ(account.LoginType(), Type::Google);
}

// The confirmation carries just a user id, so the login type has to be remembered from the
// AppleLogin call that came before it.
TEST_F(PlayerAccounts, AnAppleSignInIsConfirmedAsApple) {
    auto& account = Create();
    account.AppleLogin();
    SignIn("apple-user");
    EXPECT_EQ(account.LoginType(), Type::Apple);
}

TEST_F(PlayerAccounts, AnEmailLoginIsConfirmedAsEmailAndItsAddressStaysOutOfTheLog) {
    const auto& loading = Record<MessageID::PresentLoadingPanel>();
    auto& account = Create();
    // This overload takes an address and a password and ends in LoginAsUser. The overload with a
    // type, used for federated logins, picks the provider's call instead.
    account.LoginAccount(std::string("ann@example.org"), std::string("secret"));
    EXPECT_THAT(auth.calls, ElementsAre("LoginAsUser"));
    SignIn("u1");
    EXPECT_THAT(loading, ElementsAre(1));
    EXPECT_EQ(account.LoginType(), Type::Email);
    EXPECT_EQ(log.Count("ann@example.org"), 0);
}

TEST_F(PlayerAccounts, AFederatedLoginSignsTheFederatedAccountOutFirst) {
    SaveManager::Save(PlayerAccount::kSaveKeyType, Type::Facebook, kPrefs);
    auto& account = Create();
    // Drops whatever the account asked for while restoring the saved Facebook login, so that the
    // list below shows the new login alone.
    auth.calls.clear();
    account.LoginAccount("token", Type::Google);
    // The order matters: the old user is signed out before the new provider is asked. The saved
    // type goes as well and stays away until the new login is confirmed, so a login cut short
    // leaves no Facebook type behind.
    EXPECT_THAT(auth.calls, ElementsAre("SignOut", "LoginAsGoogle"));
    EXPECT_EQ(db.signOuts, 1);
    EXPECT_FALSE(SaveManager::HasData(PlayerAccount::kSaveKeyType, kPrefs));
}

TEST_F(PlayerAccounts, AfterADeletionNothingOfTheAccountStaysAndThePlayerIsAtTheTitle) {
    const auto& loggedOut = Record<MessageID::PlayerLoggedOut>();
    auto& account = Create();
    account.StartGame("", 0);
    SignIn(account.uid());
    // Lies in another file than the account's keys, to show that a deletion also clears game data
    // and not just the login.
    SaveManager::Save("music_on", true, SaveManager::kDefaultDataFile);

    // One step is enough for the deletion to be handled and for PlayerLoggedOut to reach its
    // listeners.
    MessageCenter::QueueMessage<MessageID::PlayerDeleted>(true);
    Step();
    EXPECT_THAT(scenes.loads, ElementsAre("title"));
    EXPECT_THAT(loggedOut, ElementsAre(true));
    EXPECT_EQ(account.LoginType(), Type::Unauthenticated);
    EXPECT_TRUE(account.uid().empty());
    EXPECT_FALSE(SaveManager::HasData(PlayerAccount::kSaveKeyType, kPrefs));
    EXPECT_FALSE(SaveManager::HasData("music_on", SaveManager::kDefaultDataFile));
}

/// Answers every picture with one pixel, and notes what it was asked for.
struct OnePixelPictures final : IImageServer {
    // Notes the address from the first form field before it suspends. The answer comes a frame
    // later, so the photo cannot arrive inside the call that asked for it.
    Task<HttpResponse> PostForm(std::string, FormFields fields, std::string) override {
        asked.push_back(fields.front().second);
        co_await NextFrame();
        co_return HttpResponse::Answer(200, PixelImage(1, 1).EncodePng());
    }

    std::vector<std::string> asked;
};

// Reduces each photo it hears to whether there was one: true for a picture, false for an empty
// reference.
struct PhotoListener final : Owner, IDataListener<SpriteRef> {
    void DataUpdated(SpriteRef photo) override {
        shown.push_back(static_cast<bool>(photo));
    }

    std::vector<bool> shown;
};

TEST_F(PlayerAccounts, TheProfilePhotoIsShownOnceToEachListenerAndGoesWithTheSignOut) {
    OnePixelPictures pictures;
    auto& images = AddNode().Add<ImageCache>(&pictures);
    SaveManager::Save(PlayerAccount::kSaveKeyType, Type::Facebook, kPrefs);
    auto& account = AddNode().Add<PlayerAccount>(auth, db, players, playerAPI, scenes, &images);
    PhotoListener listener;
    // Registered twice on purpose. If the second registration counted, one photo would be heard as
    // two entries. Registering before there is a photo tells the listener nothing.
    account.RegisterListener(listener);
    account.RegisterListener(listener);

    MessageCenter::QueueMessage<MessageID::UserLoginSuccess>(
        User{.userID = "u1", .userPhoto = "https://p.example/a.png"});
    ASSERT_TRUE(StepUntil([&] { return !listener.shown.empty(); }));
    // Gives a second, unwanted delivery time to show up before the list is checked.
    Step(3);
    EXPECT_THAT(listener.shown, ElementsAre(true));
    EXPECT_THAT(pictures.asked, ElementsAre("https://p.example/a.png?width=320&height=320"));

    // The listener hears the empty photo within the call, without a step.
    account.SignOut(false);
    EXPECT_THAT(listener.shown, ElementsAre(true, false));
    EXPECT_FALSE(account.GetData());
}

// The cases cover how the size is joined to an address: with a question mark when there is no
// query, with nothing when the address already ends in one, and with an ampersand after an
// existing query. The last two share an address and differ in type alone, so they show that the
// Google form is left unchanged.
TEST(PlayerAccountPhotos, OnlyASocialNetworkPhotoIsAskedForInItsLargeForm) {
    const std::tuple<std::string, Type, std::string> cases[] = {
        {"https://p.example/a.png", Type::Facebook, "https://p.example/a.png?width=320&height=320"},
        {"https://p.example/a.png?", Type::Facebook, "https://p.example/a.png?width=320&height=320"},
        {"https://p.example/a.png?x=1", Type::Facebook, "https://p.example/a.png?x=1&width=320&height=320"},
        {"https://p.example/a.png?x=1", Type::Google, "https://p.example/a.png?x=1"},
    };
    for (const auto& [url, type, expected] : cases) {
        EXPECT_EQ(PlayerAccount::PhotoUrl(url, type), expected) << url;
    }
}

} // namespace
} // namespace varelon
