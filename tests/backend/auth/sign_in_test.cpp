/*
 * Runs the client's composed auth and database services against the backend fixture with the
 * game's server functions registered, and checks what each kind of sign-in leaves behind. A test
 * resolves a service, starts a login and steps frames until the listeners set up by the fixture
 * have noted a success or a failure. It then looks at those notes, the open player and the log.
 * Restart followed by Compose gives a new run of the client with empty notes, in which the account
 * is found again.
 */
#include "backend/auth/auth_handler.h"
#include "backend/auth/cloud_auth_service.h"
#include "backend/auth/player_account.h"
#include "backend/composition/cloud_installer.h"
#include "backend/records/backend_records.h"
#include "backend/services/cloud_db_service.h"
#include "backend/services/remote_game_config.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "core/utility_installer.h"
#include "platform/library/disk/files.h"
#include "server/backend_fixture.h"
#include "server/functions/server_functions.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::Contains;
using testing::ElementsAre;

/// The backend client as the game composes it, on the real kit and the game's server functions.
class SignIn : public BackendTest {
public:
    // The server functions and the client table are put in place before Start, and Compose comes
    // last because it needs the running app.
    SignIn() {
        extraFunctions = [](server::FunctionRegistry& registry) {
            server::RegisterServerFunctions(registry);
        };
        WriteFileAtomically(tables / "client.json", std::string_view(R"({"version":{"major":1,"minor":0}})"));
        Start();
        Compose();
    }

    // Builds one run of the client and must be called again after each Restart. The message centre
    // is initialised before anything can listen on it, and the eager services are created once
    // both installers have registered theirs.
    void Compose() {
        MessageCenter::Initialize();
        UtilityInstaller().Install(RunLong());
        CloudInstaller{.app = *app, .functionsAddress = ""}.Install(RunLong());
        RunLong().Services().CreateEager();
        // New lists for each run, so counts do not carry over a restart. Each listener holds its
        // own share of the list it was given, and so never writes through a member that has since
        // been replaced.
        successes = std::make_shared<std::vector<User>>();
        failures = std::make_shared<std::vector<std::exception_ptr>>();
        ready = std::make_shared<std::vector<bool>>();
        players = std::make_shared<std::vector<PlayerData>>();
        MessageCenter::AddListener<MessageID::UserLoginSuccess>(
            owner, [s = successes](const User& user) { s->push_back(user); });
        MessageCenter::AddListener<MessageID::UserLoginFailure>(
            owner, [f = failures](std::exception_ptr e) { f->push_back(e); });
        // The flag is true after CreateNewAccount and false after a refresh. It is also false on
        // the federated path, even when a new player is made there.
        MessageCenter::AddListener<MessageID::AccountReady>(owner,
                                                            [r = ready](bool fresh) { r->push_back(fresh); });
        MessageCenter::AddListener<MessageID::PlayerUpdated>(
            owner, [p = players](const PlayerData& player) { p->push_back(player); });
    }

    template <class T>
    T& Resolve() {
        return RunLong().Services().Resolve<T>();
    }

    // Returns at once if an answer is already noted. A test that waits for a second login must
    // clear the lists first, as the deletion test does.
    bool StepUntilAnswered() {
        return StepUntil([&] { return !successes->empty() || !failures->empty(); });
    }

    std::shared_ptr<std::vector<User>> successes;
    std::shared_ptr<std::vector<std::exception_ptr>> failures;
    std::shared_ptr<std::vector<bool>> ready;
    std::shared_ptr<std::vector<PlayerData>> players;
};

// Compares addresses. The casts are needed because a class with several bases can hold each of
// them at a different address, so the pointers must have the same type before they are compared.
TEST_F(SignIn, EachServiceIsOneInstanceWhicheverInterfaceAsksForIt) {
    auto& db = Resolve<CloudDBService>();
    EXPECT_EQ(&Resolve<IDBService>(), static_cast<IDBService*>(&db));
    EXPECT_EQ(&Resolve<IDBHandler>(), static_cast<IDBHandler*>(&db));
    EXPECT_EQ(&Resolve<IRemoteConfig>(), static_cast<IRemoteConfig*>(&Resolve<RemoteGameConfig>()));
    EXPECT_EQ(&Resolve<IAuthService>(), static_cast<IAuthService*>(&Resolve<CloudAuthService>()));
}

TEST_F(SignIn, ANewPlayerSignsInAndARestartFindsTheAccountAgain) {
    Resolve<IAuthHandler>().CreateNewAccount("device-1", PlayerCreationParams("Ann"));
    ASSERT_TRUE(StepUntilAnswered());
    // The conditional keeps front() from being called on an empty list when there is neither a
    // success nor a failure to report.
    ASSERT_EQ(successes->size(), 1u) << MessageOf(failures->empty() ? nullptr : failures->front());
    EXPECT_THAT(*ready, ElementsAre(true));
    ASSERT_TRUE(StepUntil([&] { return !players->empty(); }));
    EXPECT_EQ(players->back().displayName, "Ann");
    EXPECT_FALSE(players->back().friendCode.empty());
    // Copied, because Compose replaces the list after the restart. For a device account the player
    // has the same id as the user, which is why the one value serves as both arguments of
    // RefreshUser below.
    const std::string uid = successes->front().userID;
    EXPECT_EQ(Resolve<IDBHandler>().PlayerID(), uid);
    const std::string token = Await(app->Auth().GetIdToken(false));
    EXPECT_EQ(log.Count(token), 0);
    // The install's secret, which proves the device id, is for this user's eyes only.
    const auto secret = std::filesystem::status(folder / "kit" / "install-secret").permissions();
    EXPECT_EQ(secret, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    Restart();
    Compose();
    Resolve<IAuthHandler>().RefreshUser(uid, uid);
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(successes->size(), 1u);
    EXPECT_EQ(successes->front().userID, uid);

    // The user is back, and this call brings the player's record. Over both calls AccountReady is
    // sent once, with false, as the player is not new.
    Resolve<IAuthHandler>().RefreshPlayer();
    ASSERT_TRUE(StepUntil([&] { return !players->empty(); }));
    EXPECT_EQ(players->back().displayName, "Ann");
    EXPECT_THAT(*ready, ElementsAre(false));
}

// Fills the account's need for a scene loader and loads nothing.
class NoScenes final : public IAccountScenes {
public:
    void LoadTitleScene() override {}
    void ReloadScene() override {}
};

TEST_F(SignIn, ThePlayerAccountOfADeviceIsFoundAgainAfterARestart) {
    NoScenes scenes;
    // The scenes must be bound before the account is added, since Add without arguments takes them
    // from the services. The lambda runs once for each composition, because the services are
    // installed anew after a restart.
    const auto account = [&]() -> PlayerAccount& {
        RunLong().Services().BindInstance<IAccountScenes>(scenes);
        return AddNode("Account").Add<PlayerAccount>();
    };

    PlayerAccount& first = account();
    first.StartGame("", 0);
    ASSERT_TRUE(StepUntil([&] { return first.IsLoggedIn(); }));
    const std::string uid = first.uid();
    EXPECT_EQ(first.pid(), uid);

    Restart();
    Compose();
    PlayerAccount& again = account();
    // The type is checked before any step: it comes from the saved data, not from the backend.
    EXPECT_EQ(again.LoginType(), PlayerAccount::AccountLoginType::Device);
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(again.uid(), uid);

    // The restart has restored the user. The player is opened by StartGame, and only then is its
    // id checked.
    again.StartGame("", 0);
    ASSERT_TRUE(StepUntil([&] { return again.IsLoggedIn(); }));
    EXPECT_EQ(again.pid(), uid);
    // The account was started with an empty name, yet its player has a display name.
    EXPECT_EQ(players->back().displayName.empty(), false);
}

TEST_F(SignIn, ADeletedAccountTakesItsPlayerWithIt) {
    Resolve<IAuthHandler>().CreateNewAccount("device-1", PlayerCreationParams("Ann"));
    ASSERT_TRUE(StepUntilAnswered());
    ASSERT_TRUE(StepUntil([&] { return !players->empty(); }));

    // Shared with the listener, so that the count outlives whichever of the two goes first.
    auto deleted = std::make_shared<int>(0);
    MessageCenter::AddListener<MessageID::PlayerDeleted>(owner, [deleted] { ++*deleted; });
    Resolve<IAuthHandler>().DeleteAccount();
    ASSERT_TRUE(StepUntil([&] { return *deleted == 1; }));
    EXPECT_FALSE(app->Auth().CurrentUser());

    // There is no PlayerAccount in this test, so the test signs the database out itself. Clearing
    // the lists makes the next waits depend on the second account.
    Resolve<IDBHandler>().SignOut();
    players->clear();
    successes->clear();
    Resolve<IAuthHandler>().CreateNewAccount("device-1", PlayerCreationParams("Bo"));
    ASSERT_TRUE(StepUntilAnswered());
    ASSERT_TRUE(StepUntil([&] { return !players->empty(); }));
    // The same device id gives a player named Bo, not Ann, so the old record was not reused.
    EXPECT_EQ(players->back().displayName, "Bo");
}

TEST_F(SignIn, ADeviceIdThatAnotherInstallClaimedCannotSignIn) {
    const auto other = OtherInstall("other");
    // The other install asks for a token with this device id first and thereby claims it. Waiting
    // for the answer ensures that the claim stands before this install tries.
    Await(other->Functions().Call("Auth-CreateToken", Json::Object{{"clientID", "device-1"}}));

    Resolve<IAuthHandler>().CreateNewAccount("device-1", PlayerCreationParams("Ann"));
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_TRUE(successes->empty());
    EXPECT_EQ(failures->size(), 1u);
    EXPECT_TRUE(ready->empty());
    EXPECT_THAT(log.TakeErrors(), Contains(testing::HasSubstr("another install")));
}

// The server refuses a name of 200 characters. A sign-in whose player cannot be made counts as
// failed as a whole: one failure, no success and no AccountReady.
TEST_F(SignIn, APlayerThatCannotBeMadeFailsTheSignIn) {
    Resolve<IAuthHandler>().CreateNewAccount("device-1", PlayerCreationParams(std::string(200, 'x')));
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_TRUE(successes->empty());
    EXPECT_EQ(failures->size(), 1u);
    EXPECT_TRUE(ready->empty());
    EXPECT_THAT(log.TakeErrors(), Contains(testing::StartsWith("[APIService] invalid-argument -> ")));
}

TEST_F(SignIn, APlatformThatHasNoSocialSignInSaysSoAsAFailedLogin) {
    // The refusal comes as a UserLoginFailure message like any other failed login, so callers need
    // no separate path for it.
    Resolve<IAuthHandler>().LoginAsFacebook("token");
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(failures->size(), 1u);
    EXPECT_THAT(MessageOf(failures->front()), testing::HasSubstr(kNotAvailableHere));
    // The failure is expected, so its errors are taken out of the log unchecked.
    log.TakeErrors();
}

TEST_F(SignIn, AFederatedUserWithoutAPlayerGetsANewOneUnderItsName) {
    // The user signs in on the kit directly, as this platform offers no social sign-in through the
    // handler. LoginExistingPlayer is then tested by itself.
    const CloudUser user = Await(app->Auth().SignInWithCredential(CloudCredential::Test("fed")));
    const auto bound = Resolve<CloudAuthService>().LoginExistingPlayer(user);
    ASSERT_TRUE(StepUntil([&] { return bound.IsDone(); }));
    EXPECT_TRUE(bound.Succeeded());
    EXPECT_THAT(*ready, ElementsAre(false));
    EXPECT_EQ(log.Count("[AuthService] Created new linked player for user: "), 1);
    ASSERT_TRUE(StepUntil([&] { return !players->empty(); }));
    EXPECT_EQ(Resolve<IDBHandler>().PlayerID(), players->back().userID);
    // Unlike a device account, the new player gets an id of its own, linked to the user.
    EXPECT_NE(players->back().userID, user.uid);
}

TEST_F(SignIn, AFederatedUserTakesOverThisDevicesEarlierPlayer) {
    Resolve<IAuthHandler>().CreateNewAccount("device-1", PlayerCreationParams("Ann"));
    ASSERT_TRUE(StepUntilAnswered());
    const std::string devicePlayer = successes->front().userID;
    // Nothing in this test saves the player id, so the test writes the key that
    // LoginExistingPlayer looks up to find the device's earlier player.
    SaveManager::Save("account_pid", devicePlayer, SaveManager::kUserPrefsFile);

    // Both the database and the auth service leave the device user before the federated one signs
    // in, so the player can be found through the saved id alone.
    Resolve<IDBHandler>().SignOut();
    Resolve<IAuthHandler>().SignOut();
    const CloudUser user = Await(app->Auth().SignInWithCredential(CloudCredential::Test("fed")));
    const auto bound = Resolve<CloudAuthService>().LoginExistingPlayer(user);
    ASSERT_TRUE(StepUntil([&] { return bound.IsDone(); }));
    EXPECT_TRUE(bound.Succeeded());
    EXPECT_EQ(log.Count("[AuthService] Linked player accounts: " + user.uid + " -> " + devicePlayer), 1);
    EXPECT_EQ(Resolve<IDBHandler>().PlayerID(), devicePlayer);
}

// A saved id that names no player ends in a fault with not-found. It does not fall back to making
// a new player, as happens when no id is saved.
TEST_F(SignIn, AnEarlierPlayerThatCannotBeLinkedEndsTheSignInWithNothingOpened) {
    SaveManager::Save("account_pid", std::string("gone"), SaveManager::kUserPrefsFile);
    const CloudUser user = Await(app->Auth().SignInWithCredential(CloudCredential::Test("fed")));
    const auto bound = Resolve<CloudAuthService>().LoginExistingPlayer(user);
    ASSERT_TRUE(StepUntil([&] { return bound.IsDone(); }));
    EXPECT_TRUE(bound.Fault());
    // Gives a queued AccountReady the chance to arrive. Without the step the empty list would
    // prove nothing.
    Step();
    EXPECT_TRUE(ready->empty());
    EXPECT_FALSE(Resolve<IDBHandler>().PlayerID());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::StartsWith("[APIService] not-found -> ")));
}

// With no active player the refresh still succeeds. It reports an empty player id and opens the
// records under the user's own id.
TEST_F(SignIn, WithoutAnActivePlayerTheUsersOwnRecordsOpen) {
    const CloudUser user = Await(app->Auth().SignInWithCredential(CloudCredential::Test("fed")));
    const auto refreshed = Resolve<IAuthService>().RefreshPlayer();
    ASSERT_TRUE(StepUntil([&] { return refreshed.IsDone(); }));
    EXPECT_TRUE(refreshed.Result().success);
    EXPECT_EQ(refreshed.Result().Value.pid, "");
    EXPECT_EQ(Resolve<IDBHandler>().PlayerID(), user.uid);
    // AccountReady is a queued message and needs a frame after the task is done.
    Step();
    EXPECT_THAT(*ready, ElementsAre(false));
}

} // namespace
} // namespace varelon
