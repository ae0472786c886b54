/*
 * Tests two things a client fetches from the backend: tuning values through RemoteGameConfig and
 * cached files through CloudFileService. Tuning is followed from before Initialize, through the
 * defaults, to the message that says the server's values are in. For files, SwitchedAuth decides
 * what the service believes about the sign-in, and the local copy decides whether a download
 * happens at all.
 */
#include "backend/auth/auth_service.h"
#include "backend/services/cloud_file_service.h"
#include "backend/services/remote_game_config.h"
#include "core/messages/message_center.h"
#include "platform/library/disk/files.h"
#include "server/backend_fixture.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::HasSubstr;

class RemoteTuning : public BackendTest {
public:
    // Initialize is left to the tests, because one of them looks at the config before that call.
    RemoteTuning() {
        Start();
        MessageCenter::Initialize();
        config.emplace(app->RemoteConfig());
    }

    std::optional<RemoteGameConfig> config;
};

TEST_F(RemoteTuning, BeforeItIsReadyEveryRecordIsZero) {
    EXPECT_FALSE(config->GetConfig<RetryConfig>(RetryConfig::kConfigID).valid);
    EXPECT_FALSE(config->GetConfig<AdSettingsConfig>(AdSettingsConfig::kConfigID).priority);
    EXPECT_TRUE(config->GetAllData().empty());

    // The defaults are JSON texts, so that only a lookup of text finds one.
    EXPECT_EQ(config->GetConfig<std::string>(AdSettingsConfig::kConfigID), "");
    // From here the defaults can be looked up. No step is taken before the next checks, so the
    // server's values cannot have arrived yet.
    config->Initialize();
    ASSERT_FALSE(config->Ready());
    EXPECT_THAT(config->GetConfig<std::string>(AdSettingsConfig::kConfigID),
                HasSubstr(R"("priority":["mediation"])"));
    // The same ID gives a text and still an empty record: until the config is ready, a default is
    // not parsed into its type.
    EXPECT_FALSE(config->GetConfig<AdSettingsConfig>(AdSettingsConfig::kConfigID).priority);
}

TEST_F(RemoteTuning, TheServersValuesHoldAndTheDefaultsFillTheRest) {
    auto ready = std::make_shared<int>(0);
    MessageCenter::AddListener<MessageID::RemoteConfigInitialized>(owner, [ready] { ++*ready; });
    config->Initialize();
    // Waits for the message and not for a state, so the listener has to be in place before
    // Initialize.
    ASSERT_TRUE(StepUntil([&] { return *ready == 1; }));

    const auto retry = config->GetConfig<RetryConfig>(RetryConfig::kConfigID);
    EXPECT_TRUE(retry.valid);
    EXPECT_EQ(retry.maxRetry, 3);
    const auto ads = config->GetConfig<AdSettingsConfig>(AdSettingsConfig::kConfigID);
    // An absent list is replaced by an empty one, so that it fails the match instead of being read
    // while it is not there.
    EXPECT_THAT(ads.priority.value_or(std::vector<std::string>()),
                testing::ElementsAre(std::string(AdSettingsConfig::kMediatedSource)));
    EXPECT_FALSE(ads.testGroup);
    EXPECT_EQ(config->GetAllData().size(), 6u);
    EXPECT_EQ(log.Count("[RemoteGameConfig] Retrieved remote config values: levelInterstitials,adSettings,"),
              1);
    // Once the config is ready, an unknown ID throws; it does not quietly give a zero record.
    EXPECT_THROW(config->GetConfig<PromoData>("no-such-promo"), JsonError);
}

/// Signed in, or not, as the test says.
class SwitchedAuth final : public IAuthService {
public:
    // The one answer the tests steer. The other members are there because the interface is
    // abstract; they return default-made tasks and leave the flag alone.
    bool IsAuthenticated() const override {
        return signedIn;
    }
    void SignOut() override {}
    Task<> DeleteData() override {
        return {};
    }
    Task<> AuthenticateAnonymous() override {
        return {};
    }
    Task<UserResult> RefreshUser(std::string, std::string) override {
        return {};
    }
    Task<Result<PlayerID>> RefreshPlayer() override {
        return {};
    }
    Task<UserResult> AuthenticateDevice(std::string) override {
        return {};
    }
    Task<Result<PlayerData>> CreatePlayerAccount(CloudUser, PlayerCreationParams) override {
        return {};
    }
    Task<UserResult> CreateNewPlayer(std::string, PlayerCreationParams) override {
        return {};
    }
    Task<UserResult> LinkEmail(std::string, std::string) override {
        return {};
    }
    Task<UserResult> LinkFacebook(std::string) override {
        return {};
    }
    Task<UserResult> LoginUser(std::string, std::string) override {
        return {};
    }
    Task<UserResult> LoginFacebook(std::string) override {
        return {};
    }
    Task<UserResult> LoginGoogle(std::string, std::string) override {
        return {};
    }
    Task<UserResult> LoginApple(std::string, std::string) override {
        return {};
    }
    Task<UserResult> AppleLogin() override {
        return {};
    }

    // Starts signed out, so that a test can watch a download wait for the sign-in.
    bool signedIn = false;
};

class StoredFiles : public BackendTest {
public:
    // The player is signed in to the backend from the start, yet the file service asks the bound
    // SwitchedAuth and sees nobody until the flag is set. The binding is made before the service
    // that resolves it lazily.
    StoredFiles() {
        Start();
        MessageCenter::Initialize();
        SignInPlayer("ann");
        services.BindInstance<IAuthService>(auth);
        files.emplace(app->Storage(), Lazy<IAuthService>(services));
    }

    // Steps until the task ends and gives its result. The check is an EXPECT because an ASSERT
    // returns without a value and so does not compile in a function that returns one.
    template <class T>
    T Run(Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }, 30));
        return task.Result();
    }

    // The order of these members matters at the end: the file service goes first, then the
    // container, then the auth object it refers to.
    SwitchedAuth auth;
    Container services{"Files"};
    std::optional<CloudFileService> files;
    std::filesystem::path copy = folder / "cache" / "gamedata" / "itm.gz";
};

TEST_F(StoredFiles, AFileIsFetchedOnceSignedInAndOnlyAgainWhenItsCopyIsGone) {
    // Signed out, the request neither fails nor finishes; it is still open after three seconds and
    // completes once the flag turns.
    const auto waiting = files->CacheFile("gamedata/itm.gz", DateTime{}, copy);
    StepSeconds(3);
    EXPECT_FALSE(waiting.IsDone());
    auth.signedIn = true;
    const CachedFile first = Run(waiting);
    EXPECT_TRUE(first.upToDate);
    ASSERT_TRUE(first.bytes);
    EXPECT_EQ(AsText(*first.bytes), "items");

    // Kept after the stored file changed, the copy stands, even a copy that was changed since.
    WriteFileAtomically(copy, std::string_view("mine"));
    // This is the year 2170, later than any copy written now, so the file looks newer on the
    // server. The copy is used all the same.
    const DateTime later = kUnixEpoch + std::chrono::years(200);
    EXPECT_EQ(AsText(*Run(files->CacheFile("gamedata/itm.gz", later, copy)).bytes), "mine");

    // With the copy gone the server's content returns, so the changed text had stayed local.
    std::filesystem::remove(copy);
    EXPECT_EQ(AsText(*Run(files->CacheFile("gamedata/itm.gz", later, copy)).bytes), "items");
}

TEST_F(StoredFiles, AFileThatIsNotThereGivesNothing) {
    auth.signedIn = true;
    // A missing file is no fault of the task: it ends normally, without bytes and with one logged
    // error.
    const CachedFile missing = Run(files->CacheFile("gamedata/none.gz", DateTime{}, copy));
    EXPECT_FALSE(missing.bytes);
    EXPECT_THAT(log.TakeErrors(),
                testing::ElementsAre(HasSubstr("[FileService] Could not download file gamedata/none.gz")));
}

TEST_F(StoredFiles, AnUploadThatIsRefusedFailsItsTask) {
    const auto refused = files->UploadFile("../outside", Bytes{1, 2},
                                           {.contentEncoding = "gzip", .contentType = "text/plain"});
    ASSERT_TRUE(StepUntil([&] { return refused.IsDone(); }));
    EXPECT_EQ(refused.Status(), TaskStatus::Faulted);
    // The fault and the logged errors are taken without a look at their wording; the status alone
    // is checked.
    refused.Fault();
    log.TakeErrors();

    // The flag is still unset here, so an upload, unlike a download, does not wait for the
    // sign-in.
    const auto stored = files->UploadFile("player_logs/ann.gz", Bytes{1, 2},
                                          {.contentEncoding = "gzip", .contentType = "text/plain"});
    EXPECT_TRUE(Run(stored));
    EXPECT_EQ(log.Count("[FileService] Finished uploading: player_logs/ann.gz"), 1);
}

} // namespace
} // namespace varelon
